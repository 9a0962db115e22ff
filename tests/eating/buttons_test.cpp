// The end buttons: their chain of appearances, the bite listener at its end, rate and home.
#include <algorithm>
#include <string>
#include <vector>

#include "core/SettingsKeys.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/title/MainMenu.h"
#include "tests/eating/EatingTest.h"

using eatingtest::kBite;
using eatingtest::kHeight;
using eatingtest::kSecond;
using eatingtest::kWidth;
using engine::Vec2;

namespace {

// Drives the eating screen by frames and taps, then checks what the driver, the session record and
// the recorded plugin calls show. Each test launches its own app: start() stops about half a
// second into the screen, before the buttons exist, for tests that watch them arrive, while
// startBiting() goes on to 1.1 s, when they can be pressed. The button pointers are null until
// their frame comes, so a test advances the clock first and reads them after. Where earlier sounds
// would disturb a count, it begins at an audioMark().
class EndButtons : public eatingtest::EatingTest {
 protected:
  // In order of appearance. An entry is null until its button is created, so callers wait for the
  // camera button, the last to come.
  std::vector<engine::MenuItemImage*> items() const {
    return {eating->rateItem, eating->homeItem, eating->cameraItem};
  }
  // Counts from launch, as start() clears the record just before it. Each matching call adds the
  // bool as 1.
  size_t forcedPrompts() const {
    size_t n = 0;
    for (const ads::ReviewCall& call : calls.reviews)
      n += call.op == ads::ReviewOp::Show && call.forced;
    return n;
  }
  // Compare with a count taken before the press, since a prompt raised earlier in the same launch
  // would be included.
  size_t unforcedPrompts() const {
    size_t n = 0;
    for (const ads::ReviewCall& call : calls.reviews)
      n += call.op == ads::ReviewOp::Show && !call.forced;
    return n;
  }
};

// Times the chain to the frame: rate at 1.0 s, home at 1.0 + 1/60 and camera at 1.0 + 2/60. A
// button that has appeared stays disabled until the camera's frame, which enables the three at
// once.
TEST_F(EndButtons, PopUpOneAFrameFromASecondOnAndAreEnabledTogether) {
  start();
  advanceToScreenTime(1.0 - 1.0 / 60);
  EXPECT_EQ(eating->rateItem, nullptr);
  size_t mark = audioMark();
  driver->advanceFrames(1);
  ASSERT_NE(eating->rateItem, nullptr);
  EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"Sounds/itemPopOut.wav"});
  EXPECT_TRUE(driver->hasLogLine("RateUs Loaded Succesfully"));
  EXPECT_FALSE(eating->rateItem->isEnabled());
  EXPECT_EQ(eating->homeItem, nullptr);
  driver->advanceFrames(1);
  ASSERT_NE(eating->homeItem, nullptr);
  EXPECT_TRUE(driver->hasLogLine("Home Loaded Succesfully"));
  EXPECT_FALSE(eating->homeItem->isEnabled());
  EXPECT_EQ(eating->cameraItem, nullptr);
  driver->advanceFrames(1);
  ASSERT_NE(eating->cameraItem, nullptr);
  // Still measured from the mark set before rate appeared, so one pop sound serves all three
  // buttons.
  EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"Sounds/itemPopOut.wav"});
  for (engine::MenuItemImage* item : items()) EXPECT_TRUE(item->isEnabled());
  const std::vector<std::string> steps = {"RateUs Loaded Succesfully", "Home Loaded Succesfully",
                                          "Camera Loaded Succesfully",
                                          "Button Enabled Succesfully"};
  // Filtering keeps order and repeats, so the comparison fails if a step is logged out of turn or
  // twice, while unrelated lines do no harm.
  std::vector<std::string> logged;
  for (const std::string& line : driver->logLines())
    if (std::find(steps.begin(), steps.end(), line) != steps.end()) logged.push_back(line);
  EXPECT_EQ(logged, steps);

  struct Expected {
    engine::MenuItemImage* item;
    int tag;
    float x;
    const char* normal;
    const char* pressed;
  };
  for (const Expected& e :
       {Expected{eating->rateItem, Eating::kRateTag, static_cast<float>(0.15 * kWidth),
                 "E_rate_us_btn.png", "E_rate_us_btn_pressed.png"},
        Expected{eating->homeItem, Eating::kHomeTag, 0.5f * kWidth, "E_home_btn.png",
                 "E_home_btn_pressed.png"},
        Expected{eating->cameraItem, Eating::kCameraTag, static_cast<float>(0.85 * kWidth),
                 "E_camera_btn.png", "E_camera_btn_pressed.png"}}) {
    SCOPED_TRACE(e.normal);
    EXPECT_EQ(e.item->getTag(), e.tag);
    EXPECT_FLOAT_EQ(e.item->getPositionX(), e.x);
    EXPECT_FLOAT_EQ(e.item->getPositionY(), static_cast<float>(0.94 * kHeight));
    auto* menu = dynamic_cast<engine::Menu*>(e.item->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildren().size(), 1u) << "each alone in its menu";
    EXPECT_EQ(menu->getParent(), eating);
    EXPECT_EQ(menu->getLocalZOrder(), 10);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(driver->findByPicture(e.normal, true).size(), 1u);
    EXPECT_EQ(driver->findByPicture(e.pressed).size(), 1u);
  }
  // They pop up to full size with the heartbeat pulse.
  EXPECT_LT(eating->cameraItem->getScale(), 0.2f);
  // 48 frames are 0.8 s: enough for the pulse to end, and well short of the bounce, which would
  // move the scale off 1 again.
  driver->advanceFrames(48);
  for (engine::MenuItemImage* item : items()) EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

// The camera button comes at 1.0 + 2/60 s, so the bounce is due 120 frames later, at about 3.03 s.
// Looking after 119 frames and again after one more pins it to that frame.
TEST_F(EndButtons, StartTheirBounceTwoSecondsAfterTheCameraButton) {
  start();
  advanceToScreenTime(1.0 + 2.0 / 60);
  ASSERT_NE(eating->cameraItem, nullptr);
  driver->advanceFrames(2 * kSecond - 1);
  for (engine::MenuItemImage* item : items()) EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
  EXPECT_FALSE(driver->hasLogLine("Button Animation Loaded Succesfully"));
  driver->advanceFrames(1);
  EXPECT_TRUE(driver->hasLogLine("Button Animation Loaded Succesfully"));
  // 18 frames are 0.3 s, a quarter of the 1.2 s period, when the buttons are clearly larger than
  // at rest.
  driver->advanceFrames(18);
  for (engine::MenuItemImage* item : items()) EXPECT_GT(item->getScale(), 1.02f);
  // One period of 1.2 s later it is back where it was then.
  float scale = eating->homeItem->getScale();
  driver->advanceFrames(72);
  EXPECT_NEAR(eating->homeItem->getScale(), scale, 1e-3);
}

TEST_F(EndButtons, BitesStartOneFrameAfterTheButtonsAreEnabled) {
  start();
  Vec2 onCandy{310, 620};
  // Set before the early taps, so the single bite sound counted at the end also shows that none of
  // them sounded late.
  size_t mark = audioMark();
  for (double t : {0.2, 0.9, 1.0 + 2.0 / 60}) {
    advanceToScreenTime(t);
    tap(onCandy);
  }
  EXPECT_EQ(bites(), 0u) << "no touch listener yet";
  EXPECT_EQ(timesPlayed("Sounds/bite.wav", mark), 0u);
  EXPECT_FALSE(eating->balloonBurst->isActive());
  // The tap above ended in the frame the buttons were enabled; the listener comes a frame later.
  driver->advanceFrames(1);
  tap(onCandy);
  EXPECT_EQ(bites(), 1u);
  EXPECT_EQ(timesPlayed("Sounds/bite.wav", mark), 1u);
}

// Home is left out of the taps because pressing it leaves the screen. A touch reaching the bite
// listener adds a dot to the stencil even off the candy, so bites() would reveal one that slipped
// past a button.
TEST_F(EndButtons, ATouchOnAButtonIsNotABite) {
  startBiting();
  for (engine::MenuItemImage* item : {eating->rateItem, eating->cameraItem}) tap(item);
  EXPECT_EQ(bites(), 0u);
  EXPECT_EQ(timesPlayed("Sounds/bite.wav"), 0u);
  // Beside the buttons, on the tray, a touch bites (off the candy, so nothing shows).
  tap(Vec2{0.32f * kWidth, 0.94f * kHeight});
  EXPECT_EQ(bites(), 1u);
}

TEST_F(EndButtons, RateAsksForTheForcedPromptAtEveryPress) {
  startBiting();
  size_t mark = audioMark();
  for (int press = 1; press <= 3; ++press) {
    tap(eating->rateItem);
    EXPECT_EQ(forcedPrompts(), static_cast<size_t>(press));
  }
  EXPECT_EQ(timesPlayed("Sounds/click.mp3", mark), 3u);
  EXPECT_EQ(SessionManager::getSharedInstance()->adCounter, 0) << "no ad step here";
  // The one request is the hand-over into the eating screen made by start().
  EXPECT_EQ(replaceRequests().size(), 1u) << "rate stays on the screen";
}

// The record is given values that differ from what home restores, so both the resets and the
// exceptions show. For example, letterItem goes from 7 to 0 and sweetItem from 4 to 1, while
// adCounter keeps its 3. Flavour, shape, stick and theme begin as 3, 2, 5 and 4 from the default
// Choices.
TEST_F(EndButtons, HomePutsThePlaysChoicesBackAndCrossFadesToAFreshTitleScreen) {
  startBiting();
  SessionManager* session = SessionManager::getSharedInstance();
  session->letterBarActive = true;
  session->itemBarShown = true;
  session->letterItem = 7;
  session->funnyItem = 9;
  session->sweetItem = 4;
  session->adCounter = 3;
  size_t unforced = unforcedPrompts();
  size_t mark = audioMark();
  tap(eating->homeItem);

  EXPECT_EQ(session->flavour, 1);
  EXPECT_EQ(session->shape, 1);
  EXPECT_EQ(session->stick, 1);
  EXPECT_EQ(session->theme, 1);
  EXPECT_EQ(session->letterItem, 0);
  EXPECT_EQ(session->funnyItem, 0);
  EXPECT_EQ(session->sweetItem, 1);
  EXPECT_FALSE(session->eatingMode);
  EXPECT_TRUE(session->letterBarActive) << "the category is carried into the next play";
  EXPECT_TRUE(session->itemBarShown);
  EXPECT_EQ(session->adCounter, 3);
  EXPECT_EQ(unforcedPrompts(), unforced + 1);
  EXPECT_EQ(forcedPrompts(), 0u);
  // Asserted because front() on an empty vector is undefined.
  ASSERT_FALSE(effectsSince(mark).empty());
  EXPECT_EQ(effectsSince(mark).front(), "Sounds/click.mp3");
  // Entry 0 is the hand-over into the eating screen, so home's own request is entry 1.
  std::vector<engine::SceneEvent> replaced = replaceRequests();
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[1].name, "MainMenu");
  EXPECT_EQ(replaced[1].transition, "fade");
  EXPECT_FLOAT_EQ(replaced[1].duration, 0.5f);

  // The 0.5 s fade takes 30 frames; the check comes two frames after that.
  driver->advanceFrames(kSecond / 2 + 2);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(driver->findByClass("MainMenu").size(), 1u);
  EXPECT_TRUE(driver->settings().getBoolForKey(settings_keys::kIsSecondTimePlay));
}

// Counts its own destruction, to see the old screen go.
class Probe : public engine::Node {
 public:
  // Holds a reference, so the flag must outlive the node, whose destructor writes to it.
  explicit Probe(bool& gone) : gone_(gone) {}
  ~Probe() override { gone_ = true; }

 private:
  bool& gone_;
};

// Leaves at about 1.1 s, while the bounce is still to come at about 3.03 s, so a leftover schedule
// has the chance to show itself.
TEST_F(EndButtons, HomeRightAfterTheButtonsLeavesNothingOfTheScreenBehind) {
  startBiting({{"DS_funny4.png", {320, 640}}});
  tap(Vec2{320, 640});
  bool gone = false;
  auto* probe = new Probe(gone);
  eating->edibleLayer->addChild(probe);
  // Drops the reference that came with new. The layer is then the only owner, and the probe dies
  // with it.
  probe->release();
  tap(eating->homeItem);
  driver->advanceFrames(kSecond / 2 + 2);
  EXPECT_TRUE(gone) << "the eating screen and its layers are destroyed";
  // With the fade this reaches about 4.6 s of screen time, past the moment the bounce would have
  // logged its line.
  driver->advanceFrames(3 * kSecond);
  EXPECT_FALSE(driver->hasLogLine("Button Animation Loaded Succesfully"))
      << "nothing scheduled on the old screen runs afterwards";
  // The decoration is only in the record now, as the next decorating screen expects it.
  SessionManager* session = SessionManager::getSharedInstance();
  ASSERT_EQ(session->placedItems->size(), 1u);
  auto* decoration = static_cast<engine::Node*>(session->placedItems->at(0));
  EXPECT_EQ(decoration->getParent(), nullptr);
  // The one reference left is that of placedItems; a higher count would mean something else still
  // holds the decoration.
  EXPECT_EQ(decoration->getReferenceCount(), 1u);
  EXPECT_FALSE(decoration->isRunning());
  EXPECT_TRUE(session->placedSweets->empty());
  EXPECT_TRUE(session->placedFunnies->empty());
  EXPECT_TRUE(session->placedLetters->empty());

  // A touch on the title screen where the candy was only sprinkles stars.
  size_t mark = audioMark();
  tap(Vec2{320, 640});
  EXPECT_EQ(timesPlayed("Sounds/bite.wav", mark), 0u);
}

}  // namespace
