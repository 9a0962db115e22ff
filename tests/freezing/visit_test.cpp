// One whole visit, frame by frame: every step of the screen comes when it should, whether the
// effects are heard or muted.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/freezing/FreezingTest.h"

using engine::Vec2;
using freezingtest::kH;
using freezingtest::kW;

namespace {

// When the finger acts, in frames after launch: the lolly grabbed (and lifted a frame later),
// the door tapped shut, the power button pressed while the door still slides (it fires on the
// lift, a frame later), the door tapped open at 00:00 before its banner, and forward.
constexpr int kGrab = 10;
constexpr int kShut = 30;
constexpr int kPower = 60;
constexpr int kPressed = kPower + 1;
constexpr int kTick = 42;
constexpr int kZero = kPressed + 13 * kTick - 1;
constexpr int kOpen = kZero + 14;
constexpr int kForward = kOpen + 200;

// The first frame each moment can be seen: a touch shows at once, and a timer of d frames set by
// a touch before frame n shows at n + d - 1.
std::map<std::string, int> expectedMoments() {
  std::map<std::string, int> m{
      {"banner FS_drag_candy_text.png", 4},
      {"lolly in the fridge", kGrab + 1},
      {"banner FS_door_close_text.png", kGrab + 1 + 6 - 1},
      {"door sliding shut", kShut},
      {"banner FS_power_btn_text.png", kShut + 6 - 1},
      {"power on", kShut + 6 - 1},
      {"red lamp", kPressed},
      {"door shut", kShut + 120 - 1},
      {"green lamp again", kZero},
      {"door sliding open", kOpen},
      // Set by the last tick while the frame runs, it counts from the next frame: 0.5 s after.
      {"banner FS_open_door_text.png", kZero + 30},
      {"shaking over", kPressed + 600 - 1},
      {"door open", kOpen + 120 - 1},
      {"forward button", kOpen + 120 - 1},
      {"lolly at rest outside", kOpen + 120 - 1 + 60},
      {"decorating asked for", kForward + 1},
  };
  for (int layer = 1; layer <= 6; ++layer)
    m["fog layer " + std::to_string(layer)] = kPressed + layer * kTick - 1;
  const char* readings[] = {"00:12", "00:11", "00:10", "00:09", "00:08", "00:07", "00:06",
                            "00:05", "00:04", "00:03", "00:02", "00:01", "00:00"};
  for (int i = 0; i < 13; ++i) m[std::string("clock ") + readings[i]] = kPressed + (i + 1) * kTick - 1;
  return m;
}

class Visit : public freezingtest::FreezingTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    freezingtest::ensureScreen("Decoration");
    if (GetParam()) muteEffects();
    start();
  }

  // The finger goes down where `where` says at `down` and is lifted there a frame later.
  void press(int frame, int down, const std::function<Vec2()>& where) {
    if (frame == down) {
      finger = where();
      driver.touchDown(finger.x, finger.y);
    }
    if (frame == down + 1) driver.touchUp(finger.x, finger.y);
  }
  void act(int frame) {
    const Vec2 fridge{kW / 2, 700};
    if (frame == kGrab) {
      finger = candyCentre();
      driver.touchDown(finger.x, finger.y);
    }
    if (frame == kGrab + 1) driver.touchMove(fridge.x, fridge.y);
    if (frame == kGrab + 2) driver.touchUp(fridge.x, fridge.y);
    press(frame, kShut, [this] { return onDoor(); });
    press(frame, kPower, [this] { return world(f->powerButton); });
    press(frame, kOpen, [this] { return onDoor(); });
    press(frame, kForward, [this] { return world(f->forwardItem); });
  }

  // What can be seen now, as the moments it shows.
  std::vector<std::string> seen() const {
    std::vector<std::string> now;
    if (f->textBanner) now.push_back("banner " + f->textBanner->getPictureFile());
    Vec2 stick = f->candyStick->getPosition();
    if (stick == Vec2(kW / 2, static_cast<float>(0.57 * kH))) now.push_back("lolly in the fridge");
    if (f->forwardMenu && stick == Vec2(kW / 2, static_cast<float>(0.3 * kH)))
      now.push_back("lolly at rest outside");
    float doorX = f->fridgeDoor->getPositionX();
    if (!f->canCloseDoor && doorX < kW && doorX > kW / 2 && !f->forwardMenu && !opening)
      now.push_back("door sliding shut");
    if (doorX == kW / 2) now.push_back("door shut");
    if (opening && doorX > kW / 2) now.push_back("door sliding open");
    if (opening && doorX == static_cast<float>(0.9 * kW)) now.push_back("door open");
    if (f->powerButton->isEnabled()) now.push_back("power on");
    if (f->redLight->isVisible()) now.push_back("red lamp");
    if (f->timerCount < 0 && f->greenLight->isVisible()) now.push_back("green lamp again");
    if (f->timerCount < 12 && f->fridge->getNumberOfRunningActions() == 0)
      now.push_back("shaking over");
    for (size_t layer = 1; layer <= fogLayers().size(); ++layer)
      now.push_back("fog layer " + std::to_string(layer));
    if (f->timerCount < 12) now.push_back("clock " + clockReading());
    if (f->forwardMenu) now.push_back("forward button");
    if (!replaceRequests().empty()) now.push_back("decorating asked for");
    return now;
  }

  std::map<std::string, int> watch() {
    std::map<std::string, int> first;
    for (int frame = 0; frame <= kForward + 1; ++frame) {
      act(frame);
      opening |= frame == kOpen;
      driver.advanceFrames(1);
      for (const std::string& moment : seen()) first.emplace(moment, frame);
    }
    return first;
  }

  Vec2 finger;
  bool opening = false;
};

TEST_P(Visit, EveryStepComesOnItsFrame) {
  std::map<std::string, int> first = watch();
  std::map<std::string, int> expected = expectedMoments();
  for (const auto& [moment, frame] : expected) {
    ASSERT_TRUE(first.count(moment)) << moment << " never happened";
    EXPECT_EQ(first[moment], frame) << moment;
  }
  for (const auto& [moment, frame] : first)
    EXPECT_TRUE(expected.count(moment)) << "unexpected: " << moment << " at " << frame;
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "Decoration");
}

TEST_P(Visit, EveryEffectIsHeardUnlessMuted) {
  watch();
  std::vector<std::string> heard{"Sounds/click.mp3",       "Sounds/decorItemSelect.wav",
                                 "Sounds/click.mp3",       "Sounds/fridge_close.wav",
                                 "Sounds/click2.wav",      "Sounds/freezing.wav"};
  for (int tick = 0; tick < 13; ++tick) heard.push_back("Sounds/time_count.wav");
  heard.insert(heard.end(), {"Sounds/fridge_end.wav", "Sounds/click.mp3",
                             "Sounds/fridge_close.wav", "Sounds/CandyOut.wav",
                             "Sounds/click.mp3"});
  if (GetParam())
    EXPECT_TRUE(effectsPlayed().empty());
  else
    EXPECT_EQ(effectsPlayed(), heard);
  EXPECT_TRUE(driver.hasLogLine("ad count = 1"));
  EXPECT_TRUE(driver.hasLogLine("ad count = 2"));
}

INSTANTIATE_TEST_SUITE_P(Effects, Visit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Muted") : std::string("Heard");
                         });

}  // namespace
