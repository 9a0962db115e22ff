/*
 * Plays the freezing screen from the press of the power button until the player leaves, and checks
 * clock, fog, shaking, chime, door and falling lolly. Tests reach their starting point through
 * inherited helpers that build on one another (lolly in, door shut, power pressed, thirteen
 * ticks), so a test calls just the last one it needs. Timed events are mostly checked on the frame
 * before they are due and again one frame later, so that coming early fails as well as coming
 * late. FogDrawing runs the same screen with rendering on and compares pixels and triangle counts.
 */
#include <cmath>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "core/SettingsKeys.h"
#include "engine/base/Ref.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/DrawOrder.h"
#include "tests/freezing/FreezingTest.h"
#include "tests/render/PixelTest.h"

using engine::Vec2;
using freezingtest::frames;
using freezingtest::kH;
using freezingtest::kSecond;
using freezingtest::kW;

namespace {

float at(double fraction, float length) { return static_cast<float>(fraction * length); }

// Opens the screen with the default choices. The check in start() is fatal, and googletest skips
// the test body after a fatal failure in SetUp, so tests use f without testing it for null.
class Countdown : public freezingtest::FreezingTest {
 protected:
  void SetUp() override { start(); }
};

struct Reading {
  double seconds;  // after the power press
  const char* clock;
};

// Thirteen readings, one a tick; the first comes a tick after the press, not at once.
constexpr Reading kReadings[] = {
    {0.7, "00:12"}, {1.4, "00:11"}, {2.1, "00:10"}, {2.8, "00:09"}, {3.5, "00:08"},
    {4.2, "00:07"}, {4.9, "00:06"}, {5.6, "00:05"}, {6.3, "00:04"}, {7.0, "00:03"},
    {7.7, "00:02"}, {8.4, "00:01"}, {9.1, "00:00"},
};

// With elapsed at 42 and due at 84, the loop advances 84 - 1 - 42 = 41 frames, where the old text
// must still stand, then one more for the new text. Which sprites were replaced is read from their
// names, since a new sprite comes with an empty one.
TEST_F(Countdown, TheClockShowsThirteenReadingsATickApartReplacingOnlyTheDigitsThatChange) {
  startFreezing();
  int elapsed = 0;
  size_t ticks = 0;
  std::string shown;
  for (const Reading& reading : kReadings) {
    int due = frames(reading.seconds);
    driver.advanceFrames(due - 1 - elapsed);
    EXPECT_EQ(clockReading(), shown) << "one frame before " << reading.clock;
    EXPECT_EQ(timesPlayed("Sounds/time_count.wav"), ticks);
    driver.advanceFrames(1);
    elapsed = due;
    EXPECT_EQ(clockReading(), reading.clock) << reading.seconds << " s after the press";
    EXPECT_EQ(timesPlayed("Sounds/time_count.wav"), ++ticks);
    EXPECT_EQ(f->counterTray->getChildrenCount(), 5u);
    shown = reading.clock;

    if (shown == "00:12") {
      // Mark the first sprites, so that one replaced shows up even at a recycled address.
      for (engine::Node* digit : f->counterTray->getChildren()) digit->setName("first");
      EXPECT_EQ(f->countDigit1->getPictureFile(), "FS_count-0.png");
      EXPECT_EQ(f->countDigit2->getPictureFile(), "FS_count-0.png");
      EXPECT_EQ(f->countDigit3->getPictureFile(), "FS_count-1.png");
      EXPECT_EQ(f->countDigit4->getPictureFile(), "FS_count-2.png");
      engine::Size tray = f->counterTray->getContentSize();
      const std::pair<engine::Node*, double> places[] = {
          {f->countDigit1, 0.2}, {f->countDigit2, 0.36}, {f->countDigit3, 0.635},
          {f->countDigit4, 0.8}};
      for (const auto& [digit, x] : places) {
        EXPECT_EQ(digit->getParent(), f->counterTray);
        EXPECT_NEAR(digit->getPositionX(), at(x, tray.width), 1e-3);
        EXPECT_NEAR(digit->getPositionY(), tray.height / 2, 1e-3);
      }
      continue;
    }
    // Counts the sprites of the first reading that are still on the tray. At 00:11 only the units
    // are new, which leaves 4 of 5; from 00:09 on the tens are new as well, which leaves 3.
    size_t firstOnes = 0;
    for (engine::Node* digit : f->counterTray->getChildren())
      firstOnes += digit->getName() == "first";
    EXPECT_EQ(f->countDigit1->getName(), "first") << shown;
    EXPECT_EQ(f->countDigit2->getName(), "first") << shown;
    EXPECT_EQ(f->countDigit4->getName(), "") << shown << ": the units are new";
    const bool tensChanged = reading.seconds >= 2.8;
    EXPECT_EQ(firstOnes, tensChanged ? 3u : 4u) << shown << ": both zeros and the colon stay";
    if (shown == "00:09") {
      EXPECT_EQ(f->countDigit3->getName(), "") << "the tens turn to 0";
      f->countDigit3->setName("zero");
    } else {
      EXPECT_EQ(f->countDigit3->getName(), tensChanged ? "zero" : "first") << shown;
    }
    // Marks this reading's units, so that an empty name at the next tick proves another sprite has
    // taken their place.
    f->countDigit4->setName("units");
  }
  // The count starts at 12 for the reading 00:12, so thirteen readings take it one below zero.
  EXPECT_EQ(f->timerCount, -1);
  driver.advanceFrames(5 * kSecond);
  EXPECT_EQ(clockReading(), "00:00");
  EXPECT_EQ(timesPlayed("Sounds/time_count.wav"), 13u);
}

// The layers come with the first six ticks, 42 frames apart, the sixth at frame 252. Opacity is 20
// * (layer - 1): 0 for the first, 20 for the second, 100 for the sixth.
TEST_F(Countdown, FogThickensBehindTheGlassInSixLayersTheFirstInvisible) {
  startFreezing();
  engine::Size door = f->fridgeDoor->getContentSize();
  int elapsed = 0;
  for (int layer = 1; layer <= 6; ++layer) {
    int due = layer * frames(0.7);
    driver.advanceFrames(due - 1 - elapsed);
    EXPECT_EQ(fogLayers().size(), static_cast<size_t>(layer - 1));
    driver.advanceFrames(1);
    elapsed = due;
    std::vector<engine::Node*> layers = fogLayers();
    ASSERT_EQ(layers.size(), static_cast<size_t>(layer));
    engine::Node* newest = f->doorFog;
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getParent(), f->fogPile);
    ASSERT_EQ(f->fogPile->getParent(), f->fridgeDoor);
    EXPECT_EQ(f->fogPile->getLocalZOrder(), -1) << "drawn before the door's own picture";
    EXPECT_EQ(newest->getOpacity(), 20 * (layer - 1));
    EXPECT_FLOAT_EQ(newest->getScale(), 1.1f);
    EXPECT_NEAR(newest->getPositionX(), door.width / 2, 1e-3);
    EXPECT_NEAR(newest->getPositionY(), at(0.58, door.height), 1e-3);
    for (int older = 0; older < layer - 1; ++older)
      EXPECT_EQ(layers[static_cast<size_t>(older)]->getOpacity(), 20 * older) << "layers stay";
  }
  EXPECT_FALSE(f->isScheduled("loadFogDoor"));
  // Six steps of 20 leave the value a seventh layer would have had; with the schedule gone, no
  // such layer is made.
  EXPECT_FLOAT_EQ(f->fogOpacity, 120);
  driver.advanceFrames(10 * kSecond);
  EXPECT_EQ(fogLayers().size(), 6u);
}

// The countdown drawn through the real screen, everything on it held still once all six
// layers stand: the fog's one picture looks as its layers drawn one by one behind the door's
// picture do (but for the second filtering of a soft picture), and it clouds the glass.
class FogDrawing : public freezingtest::FreezingTest {
 protected:
  // drawingRun() is static because it is called before the base class is constructed, when no
  // member may be used yet.
  FogDrawing() : FreezingTest(drawingRun()) {}
  static engine::HeadlessDriver::Options drawingRun() {
    engine::HeadlessDriver::Options options = mixingtest::packOptions();
    options.render = true;
    return options;
  }
  void SetUp() override {
    ASSERT_NE(driver.graphics(), nullptr) << "no headless GL context";
    start();
  }
  // Bytes of two frames of one size that differ by more than `levels`.
  static size_t bytesApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                           int levels) {
    size_t apart = 0;
    // Only the length both frames share is compared, so a difference in size does not show in the
    // result and needs a check of its own.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::abs(a[i] - b[i]) > levels) ++apart;
    return apart;
  }
  std::vector<uint8_t> nextFrame() {
    driver.advanceFrames(1);
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(driver.graphics()->readPixels(pixels));
    return pixels;
  }
};

// Takes three pictures: layers in the pile, layers hung straight on the door, layers hidden. At
// frame 270 all six stand (the sixth came at 252) and the next tick is due at 294, so the pictures
// from frames 271, 272 and 273 show the same clock reading.
TEST_F(FogDrawing, TheFogPileLooksLikeItsLayersDrawnOneByOneBehindTheGlass) {
  startFreezing();
  driver.advanceFrames(frames(4.5));
  std::vector<engine::Node*> layers = fogLayers();
  ASSERT_EQ(layers.size(), 6u);
  // Without this the shaking and the turning lolly would make the pictures differ by motion and
  // not by how the fog is drawn.
  engine::forEachInDrawOrder(engine::Director::getInstance().getRunningScene(),
                             engine::DrawOrderScope::All,
                             [](engine::Node* node) { node->stopAllActions(); });
  std::vector<uint8_t> piled = nextFrame();

  for (engine::Node* layer : layers) {
    // Holds a reference while the layer has no parent, as leaving the pile could otherwise drop
    // the last one and destroy it.
    engine::RefPtr<engine::Node> kept(layer);
    f->fogPile->removeChild(layer, false);
    f->fridgeDoor->addChild(layer, -1);
  }
  std::vector<uint8_t> loose = nextFrame();
  ASSERT_EQ(piled.size(), loose.size());
  // The two limits work together: up to 400 bytes may be off by more than 3 levels, but not one by
  // more than 20, so a small spot that is plainly wrong still fails.
  EXPECT_LE(bytesApart(piled, loose, 3), 400u);
  EXPECT_LE(pixeltest::largestDifference(piled, loose), 20);

  for (engine::Node* layer : layers) layer->setVisible(false);
  std::vector<uint8_t> clear = nextFrame();
  EXPECT_GT(bytesApart(loose, clear, 3), 100000u) << "the fog clouds the glass";
}

// Each new layer of fog is drawn over the pile's picture alone: against the frame after it, the
// frame a layer comes in sends the same number of triangles however many layers already stand
// (drawing the pile again from the start sends two more for every layer standing).
TEST_F(FogDrawing, ANewFogLayerIsDrawnOverThePileAloneHoweverThickTheFog) {
  engine::GLRenderer& renderer = driver.graphics()->renderer();
  renderer.setPartialRedraw(false);
  startFreezing();
  // Each entry is the triangle count of the frame in which a layer came in minus that of the frame
  // after it, so whatever both frames draw alike cancels out. Entry 1 belongs to the second layer.
  std::vector<long> extra;
  size_t standing = fogLayers().size();
  for (int i = 0; i < frames(5) && extra.size() < 6; ++i) {
    driver.advanceFrames(1);
    if (fogLayers().size() == standing) continue;
    standing = fogLayers().size();
    auto coming = static_cast<long>(renderer.getDrawnTriangles());
    // The next layer is 42 frames away, so this frame brings none and serves as the baseline.
    driver.advanceFrames(1);
    extra.push_back(coming - static_cast<long>(renderer.getDrawnTriangles()));
  }
  ASSERT_EQ(extra.size(), 6u) << "six layers of fog";
  // The first layer is invisible; from the second on, each step draws its own layer only.
  for (size_t layer = 3; layer <= 6; ++layer)
    EXPECT_EQ(extra[layer - 1], extra[1]) << "layer " << layer;
}

// Goes through the 600 frames one at a time, because a swing lasts just 3 frames and longer
// advances would miss its turning points. The lolly is checked halfway, at frame 270, and at the
// end of its turn, frame 540.
TEST_F(Countdown, TheFridgeAndDoorShakeForTenSecondsAndTheLollyTurnsOnceInNine) {
  startFreezing();
  EXPECT_EQ(timesPlayed("Sounds/freezing.wav"), 1u);
  std::vector<float> fridgeTurns;
  for (int frame = 1; frame <= frames(10.0); ++frame) {
    driver.advanceFrames(1);
    fridgeTurns.push_back(f->fridge->getRotation());
    ASSERT_LE(std::abs(f->fridge->getRotation()), 0.5f + 1e-4f);
    ASSERT_LE(std::abs(f->fridgeDoor->getRotation()), 0.5f + 1e-4f);
    if (frame == frames(4.5)) {
      EXPECT_NEAR(f->candyStick->getRotation(), -180, 0.5);
    }
    if (frame == frames(9.0)) {
      EXPECT_FLOAT_EQ(f->candyStick->getRotation(), -360);
      EXPECT_EQ(f->candyStick->getNumberOfRunningActions(), 0u);
    }
    if (frame == frames(10.0) - 1) {
      EXPECT_EQ(f->fridge->getNumberOfRunningActions(), 1u) << "still shaking";
      EXPECT_EQ(f->fridgeDoor->getNumberOfRunningActions(), 1u);
    }
  }
  EXPECT_EQ(f->fridge->getNumberOfRunningActions(), 0u) << "the shaking ends after 10.0 s";
  EXPECT_EQ(f->fridgeDoor->getNumberOfRunningActions(), 0u);
  // A hundred swings each way: 0.05 s to -0.5 degrees, 0.05 s to +0.5.
  int reversals = 0;
  float lastStep = 0;
  for (size_t i = 1; i < fridgeTurns.size(); ++i) {
    float step = fridgeTurns[i] - fridgeTurns[i - 1];
    // A frame without movement has no direction; skipping it keeps the last real one for the next
    // comparison.
    if (step == 0) continue;
    // Adds 1 when the direction changes; the first move has none before it, hence the test of
    // lastStep against 0. The 200 swings have 199 turning points between them.
    reversals += lastStep != 0 && (step < 0) != (lastStep < 0);
    lastStep = step;
  }
  EXPECT_EQ(reversals, 199);
  EXPECT_FLOAT_EQ(fridgeTurns.back(), 0.5f);
}

// A tap takes a frame of its own, which is why elapsed gets an extra 1: after the tap at frame 3
// the next advance is 180 - 4 = 176. The last tap ends at frame 541, five short of zero, and the
// 12 frames after it pass zero at 546.
TEST_F(Countdown, DoorTapsDuringTheCountdownAreIgnored) {
  startFreezing();
  int elapsed = 0;
  for (const double when : {0.05, 3.0, 6.0, 9.0}) {
    driver.advanceFrames(frames(when) - elapsed);
    tapDoor();
    elapsed = frames(when) + 1;
    EXPECT_FALSE(f->canOpenDoor) << when;
    EXPECT_FLOAT_EQ(f->fridgeDoor->getPositionX(), kW / 2) << when;
    EXPECT_EQ(f->textBanner, nullptr) << when;
  }
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 2u) << "the lolly's and the shutting door's";
  EXPECT_EQ(timesPlayed("Sounds/fridge_close.wav"), 1u);
  driver.advanceFrames(frames(0.2));
  EXPECT_TRUE(f->canOpenDoor) << "the countdown went on";
  EXPECT_FLOAT_EQ(f->fridgeDoor->getPositionX(), kW / 2);
}

// Zero falls on frame 13 * 42 = 546. Chime, lamps and canOpenDoor all change within that one
// frame, while the banner waits another 30.
TEST_F(Countdown, AtZeroTheFridgeChimesTheGreenLampComesBackAndTheBannerFollows) {
  startFreezing();
  driver.advanceFrames(13 * frames(0.7) - 1);
  EXPECT_FALSE(f->canOpenDoor);
  EXPECT_TRUE(f->redLight->isVisible());
  driver.advanceFrames(1);
  EXPECT_EQ(clockReading(), "00:00");
  EXPECT_EQ(timesPlayed("Sounds/fridge_end.wav"), 1u);
  EXPECT_EQ(effectsPlayed().back(), "Sounds/fridge_end.wav") << "after the last tick";
  EXPECT_TRUE(f->canOpenDoor);
  EXPECT_FALSE(f->redLight->isVisible());
  EXPECT_TRUE(f->greenLight->isVisible());
  EXPECT_EQ(f->textBanner, nullptr);
  driver.advanceFrames(frames(0.5) - 1);
  EXPECT_EQ(f->textBanner, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(f->textBanner, nullptr);
  EXPECT_EQ(f->textBanner->getPictureFile(), "FS_open_door_text.png");
}

// The finger touches the door in the frame the clock reaches zero, 30 frames before the banner is
// due. Opening does not cancel a banner still on its way, so it comes and stays; one already up
// goes at the touch, as the next test shows.
TEST_F(Countdown, TheDoorOpensFromZeroEvenBeforeItsBannerWhichThenStays) {
  freezeToTheEnd();
  Vec2 door = onDoor();
  driver.touchDown(door.x, door.y);
  EXPECT_EQ(timesPlayed("Sounds/fridge_close.wav"), 2u);
  EXPECT_EQ(effectsPlayed().back(), "Sounds/fridge_close.wav");
  EXPECT_FALSE(f->canOpenDoor);
  EXPECT_FALSE(f->isDoorTouchable);
  EXPECT_FALSE(f->isCandyGrabbed);
  EXPECT_FALSE(f->powerMenu->isEnabled());
  EXPECT_EQ(f->fridgeDoor->getLocalZOrder(), 8);
  driver.advanceFrames(1);
  driver.touchUp(door.x, door.y);

  driver.advanceFrames(frames(0.5) - 1);
  ASSERT_NE(f->textBanner, nullptr) << "the open-door banner still slides in";
  EXPECT_EQ(f->textBanner->getPictureFile(), "FS_open_door_text.png");
  // 30 frames have passed since the touch and 89 more make 119; the door arrives with the 120th.
  // It rests at x = 558.9, not at the 621 where the screen first laid it out.
  driver.advanceFrames(frames(1.5) - 1);
  EXPECT_GT(f->fridgeDoor->getPositionX(), kW / 2);
  EXPECT_LT(f->fridgeDoor->getPositionX(), at(0.9, kW));
  driver.advanceFrames(1);
  EXPECT_FLOAT_EQ(f->fridgeDoor->getPositionX(), at(0.9, kW));
  EXPECT_NEAR(f->fridgeDoor->getPositionY(), at(0.57, kH), 1e-3);
  EXPECT_NE(f->textBanner, nullptr);
  EXPECT_EQ(banners("FS_open_door_text.png").size(), 1u);

  tapDoor();
  EXPECT_EQ(timesPlayed("Sounds/fridge_close.wav"), 2u) << "an open door stays open";
}

// Waits a second past zero so that the banner is up before the touch. The lolly then stays put for
// 120 frames and takes 60 to come to rest.
TEST_F(Countdown, TheLollyComesOutTwoSecondsAfterTheTapAndBouncesToRest) {
  freezeToTheEnd();
  driver.advanceFrames(frames(1.0));
  ASSERT_NE(f->textBanner, nullptr);
  Vec2 door = onDoor();
  driver.touchDown(door.x, door.y);
  EXPECT_EQ(f->textBanner, nullptr) << "the open-door banner goes as the door opens";
  const Vec2 inside = f->candyStick->getPosition();
  driver.advanceFrames(1);
  driver.touchUp(door.x, door.y);

  driver.advanceFrames(frames(2.0) - 2);
  EXPECT_EQ(timesPlayed("Sounds/CandyOut.wav"), 0u);
  EXPECT_EQ(f->forwardMenu, nullptr);
  EXPECT_EQ(f->candyStick->getPosition(), inside);
  driver.advanceFrames(1);
  EXPECT_EQ(timesPlayed("Sounds/CandyOut.wav"), 1u);
  ASSERT_NE(f->forwardMenu, nullptr) << "the forward button comes as the lolly starts to move";
  EXPECT_EQ(f->forwardMenu->getParent(), f);
  EXPECT_EQ(f->forwardMenu->getLocalZOrder(), 2);
  EXPECT_NEAR(f->forwardMenu->getPositionX(), at(0.9, kW), 1e-3);
  EXPECT_NEAR(f->forwardMenu->getPositionY(), at(0.16, kH), 1e-3);
  EXPECT_TRUE(f->forwardMenu->isVisible());
  EXPECT_TRUE(f->forwardMenu->isEnabled());
  EXPECT_EQ(f->forwardItem->getNormalImage()->getPictureFile(), "NextBtn.png");
  EXPECT_EQ(f->forwardItem->getSelectedImage()->getPictureFile(), "NextBtn.png");
  EXPECT_TRUE(f->forwardItem->isEnabled());
  EXPECT_GT(f->forwardItem->getNumberOfRunningActions(), 0u) << "it pulses";

  const Vec2 landing{kW / 2, at(0.3, kH)};
  // Follows the lowest height so far. A plain fall stays at or under it, so a height more than 5
  // units above it means a rebound.
  float lowest = inside.y;
  bool rebounded = false;
  for (int frame = 1; frame < frames(1.0); ++frame) {
    driver.advanceFrames(1);
    float y = f->candyStick->getPositionY();
    ASSERT_GE(y, landing.y - 1e-3f) << "a bounce never goes below the floor";
    rebounded |= y > lowest + 5;
    lowest = std::min(lowest, y);
  }
  EXPECT_TRUE(rebounded) << "it bounced";
  EXPECT_NE(f->candyStick->getPosition(), landing);
  driver.advanceFrames(1);
  EXPECT_EQ(f->candyStick->getPosition(), landing) << "at rest 1.0 s after it started";
  driver.advanceFrames(kSecond);
  EXPECT_EQ(f->candyStick->getPosition(), landing);
}

// Gives the forward and back buttons a screen to lead to. A name that is already registered is
// left alone, so a real screen is used where there is one.
class Leaving : public Countdown {
 protected:
  void SetUp() override {
    Countdown::SetUp();
    freezingtest::ensureScreen("Decoration");
    freezingtest::ensureScreen("SelectStick");
  }
  // The forward button comes 120 frames after the touch on the door; the tap's own frame and the
  // 121 here go just past that.
  void takeTheLollyOut() {
    freezeToTheEnd();
    tapDoor();
    driver.advanceFrames(frames(2.0) + 1);
    ASSERT_NE(f->forwardItem, nullptr);
  }
  void tapForward() { tapAt(world(f->forwardItem)); }
  bool unityAdsAsked() const { return driver.hasLogLine("UnityAds Called : SessionManager"); }
};

TEST_F(Leaving, ForwardMovesInTheDecoratingScreenAndStepsTheAds) {
  takeTheLollyOut();
  size_t clicks = timesPlayed("Sounds/click.mp3");
  tapForward();
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 1);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "Decoration");
  EXPECT_EQ(replaceRequests()[0].transition, "move-right");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  EXPECT_TRUE(driver.hasLogLine("ad count = 2")) << "after the power button's step";
  EXPECT_FALSE(unityAdsAsked()) << "a first play asks for no extra ad";
}

TEST_F(Leaving, OnASecondPlayForwardAlsoAsksForUnityAds) {
  driver.settings().setBoolForKey(settings_keys::kIsSecondTimePlay, true);
  takeTheLollyOut();
  EXPECT_FALSE(unityAdsAsked());
  tapForward();
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_TRUE(unityAdsAsked());
  std::vector<std::string> lines = driver.logLines();
  // A missing line gives end(). Were the count line absent, count would be end() and could not
  // come before unity, so the comparison fails in that case too.
  auto count = std::find(lines.begin(), lines.end(), "ad count = 2");
  auto unity = std::find(lines.begin(), lines.end(), "UnityAds Called : SessionManager");
  EXPECT_LT(count, unity) << "the rotation steps first";
}

// By frame 180 four ticks have sounded (42, 84, 126 and 168) and the fifth is due at 210. The
// half-second transition runs across that moment, which is why one more tick is allowed before the
// screen goes.
TEST_F(Leaving, BackDuringTheCountdownDropsItWithTheScreen) {
  startFreezing();
  driver.advanceFrames(frames(3.0));
  size_t ticks = timesPlayed("Sounds/time_count.wav");
  tapBack();
  EXPECT_TRUE(driver.hasLogLine("ad count = 2"));
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectStick");
  EXPECT_EQ(replaceRequests()[0].transition, "move-left");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  driver.advanceFrames(frames(0.5) + 2);
  EXPECT_TRUE(driver.findByClass("FreezingScreen").empty()) << "the screen is gone";
  size_t ticksAtTheEnd = timesPlayed("Sounds/time_count.wav");
  EXPECT_LE(ticksAtTheEnd, ticks + 1) << "at most a tick while the transition ran";
  // This runs well past frame 546, where a countdown still alive would have chimed. The screen has
  // gone by now, so f must not be used here.
  driver.advanceFrames(10 * kSecond);
  EXPECT_EQ(timesPlayed("Sounds/time_count.wav"), ticksAtTheEnd);
  EXPECT_EQ(timesPlayed("Sounds/fridge_end.wav"), 0u);
}

}  // namespace
