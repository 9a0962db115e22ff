// When timed actions start, split their time and end, counted in frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ActionTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    driver_.runScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // The count starts with the driver, so in a fresh test it equals the frames advanced so far; the
  // expected numbers below rely on that.
  int frame() const { return static_cast<int>(Director::getInstance().getTotalFrames()); }

  // The parts last 9, 9, 18 and 12 frames, 48 in all or 0.8 s. ScaleTo aims at a fixed scale, so
  // only the first part depends on the scale the node starts with.
  Sequence* heartbeat() {
    return Sequence::create(ScaleTo::create(0.15f, 1.15f), ScaleTo::create(0.15f, 1.0f),
                            ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.2f, 1.0f));
  }

  HeadlessDriver driver_;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

TEST_F(ActionTiming, HeartbeatFromSmallEndsAtFullSizeOnItsLastFrame) {
  node_->setScale(0.8f);
  node_->runAction(heartbeat());
  // One frame before the end, the last part still has a twelfth of its way from 1.05 to 1.0 to go,
  // so the scale is about 1.004. The next frame must give exactly 1.0 and drop the action.
  driver_.advanceFrames(47);
  EXPECT_GT(node_->getScale(), 1.001f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  driver_.advanceFrames(1);
  EXPECT_EQ(node_->getScale(), 1.0f);
  EXPECT_EQ(node_->getScaleY(), 1.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, HeartbeatPartsMeetAtTheirBoundaries) {
  node_->setScale(0.8f);
  node_->runAction(heartbeat());
  // 0.15 s, 0.3 s and 0.6 s into the pulse each part has just shown its end scale.
  const std::vector<std::pair<int, float>> boundaries = {{9, 1.15f}, {18, 1.0f}, {36, 1.05f}};
  int done = 0;
  for (auto [at, scale] : boundaries) {
    driver_.advanceFrames(at - done);
    done = at;
    EXPECT_FLOAT_EQ(node_->getScale(), scale) << "frame " << at;
  }
}

// A pulse asked for from a timer lasts its full 0.8 s from the timer's frame, like a timer would.
TEST_F(ActionTiming, ActionStartedByATimerLastsItsFullTimeFromThatFrame) {
  int startFrame = 0;
  int timerEnd = 0;
  node_->setScale(0.8f);
  node_->scheduleOnce(
      [&](float) {
        startFrame = frame();
        node_->runAction(heartbeat());
        // Pulse and timer are both asked for on frame 30 and both take 48 frames, so both must end
        // on frame 78. Counting frame 30 itself as time already passed would end them one frame
        // early.
        node_->scheduleOnce([&](float) { timerEnd = frame(); }, 0.8f, "end");
      },
      0.5f, "pulse");
  driver_.advanceFrames(30);
  ASSERT_EQ(startFrame, 30);
  driver_.advanceFrames(47);
  EXPECT_GT(node_->getScale(), 1.001f);
  driver_.advanceFrames(1);
  EXPECT_EQ(node_->getScale(), 1.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(timerEnd, 78);
}

// make is a function, not a finished sequence, because the parameter values are built before a
// test starts, while the actions belong to the running test. callFrames has one entry per call, so
// two calls on one frame appear twice.
struct CallCase {
  std::string name;
  std::function<Sequence*(std::function<void()>)> make;
  std::vector<int> callFrames;
};

class SequenceCalls : public ActionTiming, public ::testing::WithParamInterface<CallCase> {};

TEST_P(SequenceCalls, RunOnTheFrameTheirPointInTimeIsReached) {
  std::vector<int> calls;
  node_->runAction(GetParam().make([&] { calls.push_back(frame()); }));
  // Two seconds is longer than each of the sequences, so calls that come late or too often are
  // caught too.
  driver_.advanceFrames(120);
  EXPECT_EQ(calls, GetParam().callFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Sequence, SequenceCalls,
    ::testing::Values(
        CallCase{"AtTheStart",
                 [](auto f) { return Sequence::create(CallFunc::create(f), DelayTime::create(1)); },
                 {1}},
        CallCase{
            "AfterADelay",
            [](auto f) { return Sequence::create(DelayTime::create(0.5f), CallFunc::create(f)); },
            {30}},
        CallCase{"BetweenDelays",
                 [](auto f) {
                   // The first delay ends on frame 6 and the second at 0.35 s, frame 21, where
                   // both calls in a row must run.
                   return Sequence::create(DelayTime::create(0.1f), CallFunc::create(f),
                                           DelayTime::create(0.25f), CallFunc::create(f),
                                           CallFunc::create(f), DelayTime::create(0.1f));
                 },
                 {6, 21, 21}},
        CallCase{"AfterAZeroTimeStep",
                 [](auto f) {
                   // A step of no length takes no frame of its own, so the 1 s delay still ends on
                   // frame 60, not 61.
                   return Sequence::create(ScaleTo::create(0, 0.8f), DelayTime::create(1.0f),
                                           CallFunc::create(f));
                 },
                 {60}},
        CallCase{"NestedAtTheEnd",
                 [](auto f) {
                   // The Spawn lasts as long as its longer branch, so the call comes at 0.2 + 0.5
                   // = 0.7 s, frame 42. It must run even though the branch, the Spawn and the
                   // whole sequence end on that same frame.
                   return Sequence::create(DelayTime::create(0.2f),
                                           Spawn::create(DelayTime::create(0.3f),
                                                         Sequence::create(DelayTime::create(0.5f),
                                                                          CallFunc::create(f))));
                 },
                 {42}}),
    [](const auto& param) { return param.param.name; });

TEST_F(ActionTiming, CallAtTheEndSeesTheMoveFinished) {
  Vec2 seen{-1, -1};
  int calledAt = 0;
  node_->runAction(Sequence::create(MoveTo::create(0.25f, {40, 80}), CallFunc::create([&] {
                                      // The position is read inside the call, so it shows the
                                      // order within frame 15: the move has to set its end point
                                      // before the call runs.
                                      seen = node_->getPosition();
                                      calledAt = frame();
                                    })));
  driver_.advanceFrames(14);
  EXPECT_EQ(calledAt, 0);
  driver_.advanceFrames(1);
  EXPECT_EQ(calledAt, 15);
  EXPECT_EQ(seen, Vec2(40, 80));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// A delay ends on the same frame as a timer of the same delay asked for at the same moment.
TEST_F(ActionTiming, DelayAndTimerOfTheSameLengthAgree) {
  int actionAt = 0;
  int timerAt = 0;
  node_->runAction(
      Sequence::create(DelayTime::create(0.7f), CallFunc::create([&] { actionAt = frame(); })));
  node_->scheduleOnce([&](float) { timerAt = frame(); }, 0.7f, "timer");
  driver_.advanceFrames(60);
  EXPECT_EQ(actionAt, 42);
  EXPECT_EQ(actionAt, timerAt);
}

// An action run from a call inside another action starts counting on that frame.
TEST_F(ActionTiming, ChainedActionStartsOnTheFrameOfTheCall) {
  int endAt = 0;
  node_->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                         // runAction is called here while the outer action is being stepped, on
                         // frame 30. The new delay takes the 30 frames after that one and ends on
                         // frame 60; counting frame 30 too would give 59.
                         node_->runAction(Sequence::create(
                             DelayTime::create(0.5f), CallFunc::create([&] { endAt = frame(); })));
                       })));
  driver_.advanceFrames(90);
  EXPECT_EQ(endAt, 60);
}

}  // namespace
