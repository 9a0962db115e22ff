/*
 * Checks when node timers fire, by advancing a headless driver and comparing frame numbers or call
 * counts. The fixture puts one layer in a running scene; tests schedule callbacks on it or on a
 * child node and let time pass. The expected numbers rest on 60 frames to the second, so a 0.5 s
 * delay falls on frame 30. Later tests cover what happens to waiting timers when their node leaves
 * the stage, removes itself, or the app goes to the background.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    driver.runScene(scene);
  }
  int frame() const { return static_cast<int>(Director::getInstance().getTotalFrames()); }

  // Constructed before SetUp runs, so the scene and layer are created with a driver already in
  // place.
  HeadlessDriver driver;
  Scene* scene = nullptr;
  Layer* layer = nullptr;
};

TEST_F(SchedulerTest, OneShotFiresOnTheFirstFrameAtItsDelay) {
  std::vector<int> fired;
  layer->scheduleOnce([&](float) { fired.push_back(frame()); }, 0.5f, "once");
  driver.advanceFrames(29);
  EXPECT_TRUE(fired.empty());
  driver.advanceFrames(1);
  EXPECT_EQ(fired, std::vector<int>{30});
  driver.advance(2.0);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_FALSE(layer->isScheduled("once"));
}

TEST_F(SchedulerTest, IntervalWithRepeatsRunsRepeatPlusOneTimesFirstAfterOneInterval) {
  std::vector<int> fired;
  // 0.1 s is 6 frames, and the 14 repeats come on top of the first call, giving 15 calls at frames
  // 6, 12 and so on up to 90. The 300 frames advanced leave room for a sixteenth call to show up.
  layer->schedule([&](float) { fired.push_back(frame()); }, 0.1f, 14, 0.0f, "tick");
  driver.advance(5.0);
  ASSERT_EQ(fired.size(), 15u);
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 6 * static_cast<int>(i + 1));
}

TEST_F(SchedulerTest, DelayThenIntervalAndForever) {
  std::vector<int> fired;
  // The delay stands in for the first interval instead of adding to it: the first call is at frame
  // 60, not 90, and the rest follow 30 frames apart.
  layer->schedule([&](float) { fired.push_back(frame()); }, 0.5f, REPEAT_FOREVER, 1.0f, "f");
  driver.advance(3.0);
  EXPECT_EQ(fired, (std::vector<int>{60, 90, 120, 150, 180}));
}

TEST_F(SchedulerTest, SchedulingAgainOnlyUpdatesTheWaitingTimer) {
  int count = 0;
  layer->scheduleOnce([&](float) { ++count; }, 1.0f, "k");
  driver.advance(0.5);
  // Adding 100 makes the outcomes distinct: a replaced callback would leave 100, a second timer
  // 101.
  layer->scheduleOnce([&](float) { count += 100; }, 1.0f, "k");
  driver.advance(0.5);
  EXPECT_EQ(count, 1) << "the first callback keeps its time; no second timer";
  driver.advance(2.0);
  EXPECT_EQ(count, 1);
}

// Two one-shot pulses that re-request both of themselves: the request a callback makes for itself
// while it runs is dropped, so after firing together once they alternate every two seconds.
TEST_F(SchedulerTest, CandyPulseRhythm) {
  std::vector<std::pair<int, char>> pulses;
  // Declared ahead of the two callbacks because they capture it by reference, and filled in
  // afterwards because it refers to them in turn.
  std::function<void()> animateCandies;
  auto candy1 = [&](float) {
    pulses.emplace_back(frame(), '1');
    animateCandies();
  };
  auto candy2 = [&](float) {
    pulses.emplace_back(frame(), '2');
    animateCandies();
  };
  animateCandies = [&] {
    // At frame 120 the first pulse runs while the second still waits, so its request leaves that
    // timer due in the same frame. The second pulse then finds the first one finished and books it
    // for 240. From there the running pulse can only book the other.
    layer->scheduleOnce(candy1, 2.0f, "animateCandy1");
    layer->scheduleOnce(candy2, 2.0f, "animateCandy2");
  };
  animateCandies();
  driver.advance(10.5);
  std::vector<std::pair<int, char>> expected = {{120, '1'}, {120, '2'}, {240, '1'},
                                                {360, '2'}, {480, '1'}, {600, '2'}};
  EXPECT_EQ(pulses, expected);
}

TEST_F(SchedulerTest, NodeRemovedWithCleanupRunsNoPendingTimers) {
  auto* child = Node::create();
  layer->addChild(child);
  int count = 0;
  child->scheduleOnce([&](float) { ++count; }, 0.5f, "a");
  child->schedule([&](float) { ++count; }, 0.1f, "b");
  // Three frames, so both timers are waiting and neither is due when the node goes.
  driver.advance(0.05);
  layer->removeChild(child, true);
  driver.advance(2.0);
  EXPECT_EQ(count, 0);
}

TEST_F(SchedulerTest, NodeRemovedWithoutCleanupPausesAndResumesWhereItWas) {
  auto* child = Node::create();
  // Keeps the node alive while it has no parent; the release at the end balances it.
  child->retain();
  layer->addChild(child);
  std::vector<int> fired;
  child->scheduleOnce([&](float) { fired.push_back(frame()); }, 1.0f, "a");
  driver.advance(0.5);
  layer->removeChild(child, false);
  driver.advance(3.0);
  EXPECT_TRUE(fired.empty()) << "off stage, time stands still for the node";
  layer->addChild(child);
  // Half a second was used up before the removal, so the other half completes the 1.0 s delay.
  driver.advance(0.5);
  EXPECT_EQ(fired.size(), 1u);
  child->release();
}

TEST_F(SchedulerTest, TimersOfANodeNotYetOnStageStartWhenItEnters) {
  auto* child = Node::create();
  child->retain();
  int count = 0;
  child->scheduleOnce([&](float) { ++count; }, 0.5f, "a");
  driver.advance(1.0);
  EXPECT_EQ(count, 0);
  layer->addChild(child);
  // The second spent off stage does not count: the full 30 frames run from the moment of entry.
  driver.advanceFrames(29);
  EXPECT_EQ(count, 0);
  driver.advanceFrames(1);
  EXPECT_EQ(count, 1);
  child->release();
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode) {
  auto* child = Node::create();
  layer->addChild(child);
  int count = 0;
  child->schedule(
      [&](float) {
        ++count;
        child->removeFromParent();
      },
      0.1f, "gone");
  // Due in the same frame as the timer above, so the removal has to stop a callback that is
  // already due.
  child->schedule([&](float) { ++count; }, 0.1f, "sibling");
  driver.advance(1.0);
  EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, UnscheduleFromInsideCallbackStopsIt) {
  int count = 0;
  layer->schedule(
      [&](float) {
        // Sixty frames pass below, so a timer that survived this call would push the count beyond
        // 3.
        if (++count == 3) layer->unschedule("n");
      },
      0.0f, "n");
  driver.advance(1.0);
  EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, BackgroundStopsTimeAndForegroundResumesIt) {
  std::vector<int> fired;
  layer->scheduleOnce([&](float) { fired.push_back(frame()); }, 1.0f, "a");
  driver.advance(0.5);
  driver.background();
  driver.advance(5.0);
  EXPECT_TRUE(fired.empty());
  driver.foreground();
  driver.advance(0.5);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
