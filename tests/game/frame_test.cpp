/*
 * Tests the shared frame of the game's screens: building a scene around a layer, touch handling,
 * the hint hand, banner, pulse and burst effects, and the transitions between screens. The fixture
 * writes small pictures and a particle file to a temporary folder and points FileUtils at it, so
 * the tests need no game assets. start() runs a scene with a TestScreen in it, and the tests then
 * advance the headless driver by exact frames or seconds and read node positions, scales and
 * events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "core/Effects.h"
#include "core/HandOver.h"
#include "core/Screen.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/DesignArea.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// Smallest screen that sets itself up with initScreen() and listens for touches. It counts what it
// hears and lets a test choose whether a touch is claimed.
class TestScreen : public LayerScreen {
 public:
  bool init() override {
    if (!initScreen()) return false;
    handleTouches();
    return true;
  }
  std::string getDescription() const override { return "TestScreen"; }
  bool onTouchBegan(Touch*, Event*) override {
    ++began;
    return claim;
  }
  void onTouchEnded(Touch*, Event*) override { ++ended; }
  Sprite* theHand() const { return hand; }

  bool claim = true;
  int began = 0;
  int ended = 0;
};

// Stands for a screen whose set-up fails, to see what createLayerScene does with it.
class FailingScreen : public LayerScreen {
 public:
  bool init() override { return false; }
};

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    // The sizes matter to the tests: the hand's height of 80 gives the 40 units used in the hint
    // hand's rest position.
    EXPECT_TRUE(testsupport::writePng(folder.file("Gfx/Hand.png"), 60, 80));
    EXPECT_TRUE(testsupport::writePng(folder.file("Gfx/Banner.png"), 400, 100));
    EXPECT_TRUE(testsupport::writePng(folder.file("Gfx/star.png"), 16, 16));
    // The lifespan of 1 here differs on purpose from the 2.0 the burst test expects, which shows
    // that createStarBurst sets its own value over the file's.
    std::ofstream(folder.file("Gfx/Star_expolosion.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>40</integer><key>duration</key><real>0.3</real>"
           "<key>particleLifespan</key><real>1</real><key>speed</key><real>100</real>"
           "<key>angleVariance</key><real>180</real>"
           "<key>textureFileName</key><string>star.png</string></dict></plist>";
    FileUtils::getInstance().setDataRoot(folder.path());
    FileUtils::getInstance().setSearchPaths({"Gfx"});
  }
  // The returned pointer is the scene's own child, so it is usable only while that scene exists.
  TestScreen* start() {
    Scene* scene = createLayerScene<TestScreen>();
    driver.runScene(scene);
    return static_cast<TestScreen*>(scene->getChildren().front());
  }
  HeadlessDriver driver{testsupport::designedRun()};
  testsupport::TempFolder folder;
};

TEST_F(FrameTest, LayerScreensRunInsideAPlainSceneAndAFailedSetUpLeavesItEmpty) {
  Scene* good = createLayerScene<TestScreen>();
  ASSERT_EQ(good->getChildrenCount(), 1u);
  EXPECT_EQ(good->getScreenName(), "TestScreen");
  EXPECT_EQ(static_cast<TestScreen*>(good->getChildren().front())->visibleSize, Size(621, 1104));
  // A failed init() still gives a scene rather than null, but one without children.
  EXPECT_EQ(createLayerScene<FailingScreen>()->getChildrenCount(), 0u);
}

TEST_F(FrameTest, TheScreensListenerSwallowsWhatItClaims) {
  TestScreen* screen = start();
  driver.tap(100, 100);
  EXPECT_EQ(screen->began, 1);
  EXPECT_EQ(screen->ended, 1);
  // The listener still hears the next touch begin, so began rises to 2, but returning false keeps
  // the end of that touch from it.
  screen->claim = false;
  driver.tap(100, 100);
  EXPECT_EQ(screen->began, 2);
  EXPECT_EQ(screen->ended, 1) << "an unclaimed touch has no end for the screen";
}

TEST_F(FrameTest, HintHandBobsFiftyUnitsDownAndIsAtRestOnWholeSeconds) {
  TestScreen* screen = start();
  screen->loadArrowatPos(0.5f, 0.5f);
  Sprite* hand = screen->theHand();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(driver.hasLogLine("arrowLoaded Succesfully"));
  EXPECT_EQ(hand->getFileName(), "Hand.png");
  EXPECT_EQ(hand->getLocalZOrder(), 5);
  // Half of the visible size 621 x 1104 is (310.5, 552), and the hand rests 40 lower, at y = 512.
  Vec2 rest{310.5f, 552.0f - 40.0f};
  EXPECT_EQ(hand->getPosition(), rest);
  float lowest = rest.y;
  for (int frame = 1; frame <= 300; ++frame) {
    driver.advanceFrames(1);
    lowest = std::min(lowest, hand->getPositionY());
    // One bob takes 60 frames: y is back at 512 on frames 60, 120 and so on, and at its lowest,
    // 462, on frames 30, 90 and so on.
    if (frame % 60 == 0) {
      EXPECT_NEAR(hand->getPositionY(), rest.y, 1e-3) << "after " << frame / 60 << " s";
    }
    if (frame % 60 == 30) {
      EXPECT_NEAR(hand->getPositionY(), rest.y - 50, 1e-3);
    }
  }
  // The frames in between are covered by the running minimum, so an overshoot below 50 units would
  // show here.
  EXPECT_NEAR(lowest, rest.y - 50, 1e-3);
  EXPECT_EQ(hand->getPositionX(), rest.x);
}

TEST_F(FrameTest, BannerSlidesInAndARemovedOneVanishesAtOnce) {
  TestScreen* screen = start();
  Sprite* banner = effects::showInstructionBanner(screen, "Banner.png");
  // The banner starts one full screen width left of the origin, already at its final height of
  // 993.6, and needs half a second to reach the middle.
  EXPECT_FLOAT_EQ(banner->getPositionX(), -621.0f);
  EXPECT_FLOAT_EQ(banner->getPositionY(), 0.9f * 1104);
  driver.advance(0.5);
  EXPECT_NEAR(banner->getPositionX(), 310.5f, 1e-3);
  EXPECT_NEAR(banner->getPositionY(), 0.9f * 1104, 1e-3);
  EXPECT_FALSE(driver.findByPicture("Banner.png").empty());

  Sprite* second = effects::showInstructionBanner(screen, "Banner.png");
  // Removes the second banner in the middle of its slide. The one picture still found is the first
  // banner, and the extra second shows that it stays.
  driver.advance(0.2);
  effects::removeInstructionBanner(second);
  EXPECT_EQ(driver.findByPicture("Banner.png").size(), 1u) << "gone in the same frame";
  driver.advance(1.0);
  EXPECT_EQ(driver.findByPicture("Banner.png").size(), 1u);
}

TEST_F(FrameTest, PulsesKeepTheirRhythm) {
  TestScreen* screen = start();
  auto* heart = Sprite::create("Hand.png");
  auto* bounce = Sprite::create("Hand.png");
  auto* attention = Sprite::create("Hand.png");
  for (Node* n :
       {static_cast<Node*>(heart), static_cast<Node*>(bounce), static_cast<Node*>(attention)})
    screen->addChild(n);
  // Starts away from 1.0, so the end value must come from the heartbeat itself and not from the
  // node's default scale.
  heart->setScale(0.8f);
  screen->runHeartbeatAnim(heart);
  bounce->runAction(effects::bouncePulse());
  attention->runAction(effects::attentionPulse());
  // 47 frames are about 0.783 s, just short of the end; the 48th frame completes 0.8 s.
  driver.advanceFrames(47);
  EXPECT_NE(heart->getScale(), 1.0f);
  driver.advanceFrames(1);
  EXPECT_FLOAT_EQ(heart->getScale(), 1.0f) << "the heartbeat ends at 1.0 after 0.8 s";
  EXPECT_EQ(heart->getNumberOfRunningActions(), 0u);
  driver.advance(0.4);  // 1.2 s in all
  EXPECT_NEAR(bounce->getScale(), 1.0f, 1e-4);
  EXPECT_NEAR(attention->getScale(), 1.0f, 1e-4);
  driver.advance(0.4);  // 1.6 s: the attention pulse at the top of its third cycle
  EXPECT_NEAR(attention->getScale(), 1.2f, 1e-4);
  // 12 s is ten times 1.2 s, so both endless pulses must be at the same point as before. A small
  // timing error per cycle would have added up by now.
  driver.advance(10.4);  // 12 s
  EXPECT_NEAR(bounce->getScale(), 1.0f, 1e-4);
  EXPECT_NEAR(attention->getScale(), 1.0f, 1e-4);
}

TEST_F(FrameTest, BurstsStartStoppedAndRestartAtEachFiring) {
  TestScreen* screen = start();
  ParticleSystem* stars = effects::createStarBurst(screen, 10);
  EXPECT_FLOAT_EQ(stars->getLife(), 2.0f);
  EXPECT_FLOAT_EQ(stars->getLifeVar(), 2.0f);
  EXPECT_FALSE(stars->isActive());
  EXPECT_EQ(stars->getLocalZOrder(), 10);
  // Creating the burst only prepares it; firing places it and starts it, and the same system is
  // used again for the next firing.
  effects::fireBurst(stars, {100, 200});
  EXPECT_TRUE(stars->isActive());
  EXPECT_EQ(stars->getPosition(), Vec2(100, 200));
  driver.advance(0.2);
  EXPECT_GT(stars->getParticleCount(), 0);
  // The first particles are still alive at 0.2 s. The count is read before another frame runs, so
  // it shows the reset itself.
  effects::fireBurst(stars, {300, 400});
  EXPECT_EQ(stars->getPosition(), Vec2(300, 400));
  EXPECT_EQ(stars->getParticleCount(), 0) << "the first firing's particles end at the second";
}

struct RouteCase {
  Route route;
  TransitionKind kind;
  float duration;
};

TEST(HandOverTable, EveryRouteHasItsTransition) {
  using K = TransitionKind;
  // The loop checks just the rows listed, so a new Route needs its own row. StickBack is the one
  // route with 0.1 s instead of 0.5 s.
  const RouteCase table[] = {
      {Route::MainMenuPlay, K::FlipAngularRightOver, 0.5f},
      {Route::FlavourPicked, K::SlideInFromRight, 0.5f},
      {Route::GrindingBack, K::SlideInFromLeft, 0.5f},
      {Route::GrindingForward, K::SlideInFromRight, 0.5f},
      {Route::ShapeChosen, K::SlideInFromRight, 0.5f},
      {Route::ShapeBack, K::SlideInFromLeft, 0.5f},
      {Route::PouringBack, K::SlideInFromLeft, 0.5f},
      {Route::PouringNext, K::CrossFade, 0.5f},
      {Route::StickBack, K::SlideInFromLeft, 0.1f},
      {Route::StickNext, K::SlideInFromRight, 0.5f},
      {Route::FreezingBack, K::MoveInFromLeft, 0.5f},
      {Route::FreezingForward, K::MoveInFromRight, 0.5f},
      {Route::DecorationEat, K::MoveInFromRight, 0.5f},
      {Route::EatingHome, K::CrossFade, 0.5f},
  };
  for (const RouteCase& c : table) {
    RouteTransition t = transitionFor(c.route);
    // The enum's number is printed because it is the only thing that tells which row failed.
    EXPECT_EQ(t.kind, c.kind) << static_cast<int>(c.route);
    EXPECT_FLOAT_EQ(t.duration, c.duration) << static_cast<int>(c.route);
  }
}

TEST_F(FrameTest, HandOverReplacesWithTheRoutesTransition) {
  start();
  handOver(Route::StickBack, createLayerScene<TestScreen>());
  ASSERT_FALSE(driver.sceneEvents().empty());
  // The replacement is recorded during the handOver call, before any frame runs. SlideInFromLeft
  // appears in the event as "slide-left".
  const SceneEvent& e = driver.sceneEvents().back();
  EXPECT_EQ(e.kind, SceneEvent::Kind::Replace);
  EXPECT_EQ(e.transition, "slide-left");
  EXPECT_FLOAT_EQ(e.duration, 0.1f);
  // 0.1 s is 6 frames at 60 a second; the seventh lets the transition finish.
  driver.advanceFrames(7);
  EXPECT_FALSE(Director::getInstance().isInTransition()) << "a 0.1 s slide is over in 6 frames";
}

}  // namespace
