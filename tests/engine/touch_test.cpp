/*
 * Sends simulated touches through the event dispatcher and checks which listeners hear them and in
 * what order. A helper builds a layer with a listener that appends its name and the event to a
 * shared journal; tests place such layers in the scene, start it, touch, and compare the journal.
 * Claiming a touch and swallowing it are set separately, because the first decides whether a
 * listener gets the later events and the second whether listeners below hear the touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A full-screen layer whose listener writes what it hears into a journal.
struct Listening {
  Layer* layer = nullptr;
  EventListenerTouchOneByOne* listener = nullptr;
};

// The layer comes back without a parent, so the caller must add it to the scene before touches can
// reach it. The journal is captured by reference and has to outlive the listener; the name is
// copied because the parameter may be gone by then.
Listening listeningLayer(const std::string& name, std::vector<std::string>& journal, bool claim,
                         bool swallow) {
  Listening l;
  l.layer = Layer::create();
  l.listener = EventListenerTouchOneByOne::create();
  l.listener->setSwallowTouches(swallow);
  l.listener->onTouchBegan = [&journal, name, claim](Touch*, Event*) {
    journal.push_back(name + ":began");
    // Returning false turns the touch down, and this listener then hears no move or end for it.
    return claim;
  };
  l.listener->onTouchMoved = [&journal, name](Touch*, Event*) {
    journal.push_back(name + ":moved");
  };
  l.listener->onTouchEnded = [&journal, name](Touch*, Event*) {
    journal.push_back(name + ":ended");
  };
  l.listener->onTouchCancelled = [&journal, name](Touch*, Event*) {
    journal.push_back(name + ":cancelled");
  };
  Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l.listener,
                                                                                       l.layer);
  return l;
}

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = Scene::create(); }
  // Kept apart from SetUp so that a test can build its layers before the scene runs.
  void start() { driver.runScene(scene); }
  HeadlessDriver driver;
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

TEST_F(TouchTest, SwallowedTouchNeverReachesAListenerBelow) {
  auto below = listeningLayer("below", journal, true, true);
  auto above = listeningLayer("above", journal, true, true);
  scene->addChild(below.layer, 0);
  scene->addChild(above.layer, 1);
  start();
  // Both layers would claim this touch, so the missing entries for the lower one come from
  // swallowing alone.
  driver.touchDown(100, 100);
  driver.touchMove(120, 100);
  driver.touchUp(120, 100);
  EXPECT_EQ(journal, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));
}

struct PassCase {
  bool aboveClaims;
  bool aboveSwallows;
  std::vector<std::string> expected;
};

class TouchPassing : public TouchTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TouchPassing, TopmostFirstAndOnlyClaimedTouchesFollow) {
  const PassCase& c = GetParam();
  auto below = listeningLayer("below", journal, true, true);
  auto above = listeningLayer("above", journal, c.aboveClaims, c.aboveSwallows);
  // Added in reverse to show the order comes from z-order, not from registration.
  scene->addChild(above.layer, 5);
  scene->addChild(below.layer, 1);
  start();
  driver.touchDown(10, 10);
  driver.touchUp(10, 10);
  EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPassing,
    ::testing::Values(
        PassCase{false, true, {"above:began", "below:began", "below:ended"}},
        PassCase{true, false, {"above:began", "below:began", "above:ended", "below:ended"}},
        PassCase{true, true, {"above:began", "above:ended"}}));

TEST_F(TouchTest, HiddenOrOffStageNodesHearNothing) {
  auto below = listeningLayer("below", journal, true, true);
  auto above = listeningLayer("above", journal, true, true);
  auto* holder = Node::create();
  holder->addChild(above.layer);
  scene->addChild(below.layer, 0);
  scene->addChild(holder, 1);
  start();
  // The upper layer itself stays visible; hiding its parent is enough to silence it.
  holder->setVisible(false);
  driver.tap(10, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(TouchTest, ListenerGoesWithItsNode) {
  auto below = listeningLayer("below", journal, true, true);
  auto above = listeningLayer("above", journal, true, true);
  scene->addChild(below.layer, 0);
  scene->addChild(above.layer, 1);
  start();
  auto* dispatcher = Director::getInstance().getEventDispatcher();
  EXPECT_EQ(dispatcher->listenerCount(), 2u);
  // Nobody unregisters the listener by hand: taking the layer out of the scene lowers the count
  // from 2 to 1.
  above.layer->removeFromParent();
  EXPECT_EQ(dispatcher->listenerCount(), 1u);
  driver.tap(10, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(TouchTest, AHandlerMayRemoveItsOwnNode) {
  auto above = listeningLayer("above", journal, true, true);
  scene->addChild(above.layer, 1);
  start();
  Layer* layer = above.layer;
  // Replaces the helper's handler. The layer pointer is copied into the lambda, so it does not
  // depend on the local struct.
  above.listener->onTouchEnded = [this, layer](Touch*, Event*) {
    journal.push_back("above:ended");
    layer->removeFromParent();
  };
  driver.tap(10, 10);
  // The layer is gone after the first tap, so this one adds nothing to the journal.
  driver.tap(10, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"above:began", "above:ended"}));
}

TEST_F(TouchTest, TouchLocationsAreDesignUnits) {
  auto layer = listeningLayer("l", journal, true, true);
  std::vector<Vec2> seen;
  layer.listener->onTouchMoved = [&](Touch* t, Event*) {
    // A single move records two points, first the current one (310, 480), then the one before it
    // (300, 500). Both match the numbers given to the driver without conversion.
    seen.push_back(t->getLocation());
    seen.push_back(t->getPreviousLocation());
  };
  scene->addChild(layer.layer);
  start();
  driver.touchDown(300, 500);
  driver.touchMove(310, 480);
  EXPECT_EQ(seen, (std::vector<Vec2>{{310, 480}, {300, 500}}));
}

}  // namespace
