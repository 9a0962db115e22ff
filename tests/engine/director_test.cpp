/*
 * Runs whole screens through the Director on a headless driver and checks which screen is running,
 * which ones are gone and on which frame that happens. A screen here is a plain scene holding one
 * layer that writes its life into a journal owned by the test. A test asks for a replacement,
 * steps the frames by hand, then compares the journal, the driver's scene events or the node
 * positions. The frame counts rest on 60 frames a second with a transition's first frame at time
 * zero, so half a second is reached on the 31st frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/DesignArea.h"

using namespace engine;

namespace {

class ScreenLayer : public Layer {
 public:
  ScreenLayer(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  bool init() override {
    if (!Layer::init()) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims and swallows what it gets, so a touch that did reach a screen during a hand-over
    // would show up in the journal.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
      journal_.push_back(name_ + ":touch");
      return true;
    };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
    // At 0.3 s the timer falls inside a 0.5 s transition, which lets a test see that the incoming
    // screen's schedule runs before the hand-over is done.
    scheduleOnce([this](float) { journal_.push_back(name_ + ":timer"); }, 0.3f, "step");
    return true;
  }
  std::string getDescription() const override { return name_; }
  void onEnter() override {
    Layer::onEnter();
    journal_.push_back(name_ + ":enter");
  }
  ~ScreenLayer() override { journal_.push_back(name_ + ":destroyed"); }

 private:
  std::string name_;
  // Held by reference, and the destructor still writes to it, so the journal must outlive the
  // layer. The tests declare the journal before the driver, and locals are destroyed in reverse
  // order.
  std::vector<std::string>& journal_;
};

// The scene is given no name of its own; the tests expect the Director and the driver's events to
// report the layer's description as the screen name.
Scene* screen(const std::string& name, std::vector<std::string>& journal) {
  auto* scene = Scene::create();
  scene->addChild(createNode<ScreenLayer>(name, journal));
  return scene;
}

TEST(Director, ExactFitDesignAreaOfAnyScreenShape) {
  HeadlessDriver driver;
  Director& director = Director::getInstance();
  GLView* view = director.getOpenGLView();
  ASSERT_NE(view, nullptr);
  // A taller, a wider and an equal shape compared with the 621 × 1104 design. Exact fit scales
  // each axis by itself: for the first frame by 1080 / 621 across and 2400 / 1104 down.
  for (Size frame : {Size{1080, 2400}, Size{1536, 2048}, Size{621, 1104}}) {
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(621, 1104, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(director.getVisibleSize(), Size(621, 1104));
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
    // Frame points count y downwards from the top and design points count it upwards, so the
    // frame's top-right corner (1080, 0) must come out as (621, 1104).
    Vec2 topRight = view->framePointToDesign({frame.width, 0});
    EXPECT_NEAR(topRight.x, 621, 1e-3);
    EXPECT_NEAR(topRight.y, 1104, 1e-3);
  }
}

TEST(Director, TransitionDestroysTheOldSceneWhenItEndsAndTouchesGoNowhere) {
  std::vector<std::string> journal;
  HeadlessDriver driver;
  driver.runScene(screen("Old", journal));
  // One second is enough for the old screen's 0.3 s timer to fire, so clearing the journal
  // afterwards leaves nothing of it that could turn up later.
  driver.advance(1.0);
  journal.clear();

  Director::getInstance().replaceScene(
      TransitionScene::create(TransitionKind::SlideInFromRight, 0.5f, screen("New", journal)));
  // The event is there before any frame has run, and it names the incoming screen rather than the
  // transition wrapped around it.
  EXPECT_EQ(driver.sceneEvents().back().kind, SceneEvent::Kind::Replace);
  EXPECT_EQ(driver.sceneEvents().back().name, "New");
  EXPECT_EQ(driver.sceneEvents().back().transition, "slide-right");
  EXPECT_FLOAT_EQ(driver.sceneEvents().back().duration, 0.5f);

  driver.advanceFrames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"New:enter"}) << "the new screen enters at once";
  EXPECT_TRUE(Director::getInstance().isInTransition());
  driver.tap(300, 500);
  // With the tap, 29 frames into the hand-over: its first frame still, then 30 of the clock.
  driver.advanceFrames(27);
  EXPECT_EQ(journal, (std::vector<std::string>{"New:enter", "New:timer"}))
      << "its set-up chain runs meanwhile; touches reach neither screen";
  driver.advanceFrames(1);
  EXPECT_TRUE(Director::getInstance().isInTransition());
  // The 31st frame: the first one counted no time, so 30 frames of 1/60 s have now passed.
  driver.advanceFrames(1);
  EXPECT_EQ(journal.back(), "Old:destroyed") << "destroyed on the first frame at 0.5 s";
  EXPECT_FALSE(Director::getInstance().isInTransition());
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "New");
  // The same tap that went nowhere during the transition now lands, which shows that touches were
  // only held off while it ran.
  driver.tap(300, 500);
  EXPECT_EQ(journal.back(), "New:touch");
}

// Positions are in screen widths, so -1 is one full screen to the left. The frames at which they
// are read are fixed in the test body.
struct KindCase {
  TransitionKind kind;
  const char* name;
  float inStartX;  // in screen widths, just after the start
  float outEndX;   // where the old screen is near the end
};

class TransitionKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TransitionKinds, NamesAndMovement) {
  const KindCase& c = GetParam();
  std::vector<std::string> journal;
  HeadlessDriver driver{testsupport::designedRun()};
  // Both scenes are kept as plain pointers to read their positions. The old one may only be read
  // while the transition is still running, since its end destroys that scene.
  Scene* old = screen("Old", journal);
  driver.runScene(old);
  Scene* incoming = screen("New", journal);
  auto* t = TransitionScene::create(c.kind, 0.5f, incoming);
  EXPECT_STREQ(TransitionScene::kindName(c.kind), c.name);
  Director::getInstance().replaceScene(t);
  driver.advanceFrames(1);
  // Must equal the width of the design area the driver was started with, or every ratio below is
  // off.
  float w = 621;
  EXPECT_EQ(incoming->getPositionX() / w, c.inStartX) << "the first frame shows the old screen";
  driver.advanceFrames(1);
  EXPECT_NEAR(incoming->getPositionX() / w, c.inStartX, 0.08);
  // Now 30 frames in, 29/60 s of 0.5 s. A steady slide would still be 1/30 of a width short, so
  // the 0.01 limit also asks for a motion that slows down towards its end.
  driver.advanceFrames(28);
  EXPECT_NEAR(old->getPositionX() / w, c.outEndX, 0.01);
  driver.advanceFrames(1);
  EXPECT_EQ(incoming->getPosition(), Vec2(0, 0));
}

// In a slide both screens travel, so the two numbers have opposite signs; in a move the old screen
// stays at 0 and is covered. The fade and the flip shift neither scene.
INSTANTIATE_TEST_SUITE_P(
    All, TransitionKinds,
    ::testing::Values(KindCase{TransitionKind::SlideInFromLeft, "slide-left", -1, 1},
                      KindCase{TransitionKind::SlideInFromRight, "slide-right", 1, -1},
                      KindCase{TransitionKind::MoveInFromLeft, "move-left", -1, 0},
                      KindCase{TransitionKind::MoveInFromRight, "move-right", 1, 0},
                      KindCase{TransitionKind::CrossFade, "fade", 0, 0},
                      KindCase{TransitionKind::FlipAngularRightOver, "flip-angular", 0, 0}));

TEST(Director, ReplaceWithoutTransitionSwapsAtTheNextFrame) {
  std::vector<std::string> journal;
  HeadlessDriver driver;
  driver.runScene(screen("A", journal));
  Director::getInstance().replaceScene(screen("B", journal));
  // The request alone changes nothing: the old scene keeps running until the next frame picks up
  // the new one.
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "A");
  driver.advanceFrames(1);
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "B");
  auto& events = driver.sceneEvents();
  // A running, the request to replace it, and B running make three. It is an assertion because the
  // lines below index into the list.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].kind, SceneEvent::Kind::Running);
  EXPECT_EQ(events[0].name, "A");
  EXPECT_EQ(events.back().kind, SceneEvent::Kind::Running);
  EXPECT_EQ(events.back().name, "B");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "A:destroyed"), journal.end());
}

TEST(Director, SecondReplaceDuringATransitionEndsTheFirstCleanly) {
  std::vector<std::string> journal;
  HeadlessDriver driver;
  driver.runScene(screen("A", journal));
  Director::getInstance().replaceScene(
      TransitionScene::create(TransitionKind::CrossFade, 0.5f, screen("B", journal)));
  // Stops 0.2 s into a 0.5 s fade, so A and B are both still held by the first transition when C
  // is asked for.
  driver.advance(0.2);
  Director::getInstance().replaceScene(
      TransitionScene::create(TransitionKind::CrossFade, 0.5f, screen("C", journal)));
  driver.advance(1.0);
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "C");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "A:destroyed"), journal.end());
  // B was the incoming screen of a transition that never ran its full time, so it has to be let go
  // as well as A.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "B:destroyed"), journal.end());
}

}  // namespace
