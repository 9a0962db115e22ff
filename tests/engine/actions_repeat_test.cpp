// Repeated actions keep their rhythm: whole runs end exactly where they should, and the time a
// frame runs past the end of one run goes into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Each test gets its own driver and an empty node in a scene that is already running, so an action
// counts from the first frame the test asks for.
class RepeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    driver_.runScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  double time() const { return driver_.time(); }

  HeadlessDriver driver_;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

// The eased grow takes 0.6 s and its reverse another 0.6 s, so one period is 1.2 s. ScaleBy
// multiplies, so the pulse goes from s to s * factor and back whatever s the node starts with; a
// factor below 1 shrinks first.
RepeatForever* bouncePulse(float factor) {
  ScaleBy* grow = ScaleBy::create(0.6f, factor);
  ActionInterval* out = EaseBounceOut::create(grow);
  return RepeatForever::create(Sequence::create(out, out->reverse()));
}

struct PulseCase {
  float startScale;
  float factor;
};

class BouncePulse : public RepeatTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(BouncePulse, ReturnsToItsStartScaleEveryPeriod) {
  auto [start, factor] = GetParam();
  node_->setScale(start);
  node_->runAction(bouncePulse(factor));
  driver_.advance(0.6);
  EXPECT_NEAR(node_->getScale(), start * factor, 1e-4) << "fully grown half-way";
  // The times are absolute, and subtracting time() leaves the step still to go: 0.6 s, then 1.2 s,
  // then 9.6 s. They end periods 1, 2 and 10, so an error that grew with each period would show at
  // the last.
  for (double at : {1.2, 2.4, 12.0}) {
    driver_.advance(at - time());
    EXPECT_NEAR(node_->getScale(), start, 1e-4) << "at " << at << " s";
    EXPECT_NEAR(node_->getScaleY(), start, 1e-4) << "at " << at << " s";
  }
  driver_.advance(0.3);
  EXPECT_GT(std::abs(node_->getScale() - start), 0.01f) << "still pulsing";
}

INSTANTIATE_TEST_SUITE_P(Pulse, BouncePulse,
                         ::testing::Values(PulseCase{1.0f, 1.1f}, PulseCase{0.8f, 1.1f},
                                           PulseCase{1.0f, 0.8f}));

TEST_F(RepeatTest, BouncePulseRisesWithBouncesAndFallsWithBounces) {
  node_->runAction(bouncePulse(1.1f));
  std::vector<float> scales;
  // 72 frames of 1/60 s are one period, and scales[i] is the scale after frame i + 1. That is why
  // the peak check below takes one off: 0.6 / 2.75 * 60 is 13.09, cut to frame 13, which is index
  // 12.
  for (int i = 0; i < 72; ++i) {
    driver_.advanceFrames(1);
    scales.push_back(node_->getScale());
  }
  auto [low, high] = std::minmax_element(scales.begin(), scales.end());
  EXPECT_NEAR(*high, 1.1f, 1e-4);
  EXPECT_GE(*low, 1.0f - 1e-4) << "never below the start";
  // The eased grow reaches full size at 1/2.75 of its time and dips back three times.
  EXPECT_NEAR(scales[static_cast<size_t>(0.6 / 2.75 * 60) - 1], 1.1f, 2e-3);
  int dips = 0;
  // Only the first 36 samples, the growing half, are searched. A dip must be strictly below the
  // sample before it but may equal the one after, so a flat bottom two samples wide counts once.
  for (size_t i = 1; i + 1 < 36; ++i)
    if (scales[i] < scales[i - 1] && scales[i] <= scales[i + 1]) ++dips;
  EXPECT_EQ(dips, 3);
}

TEST_F(RepeatTest, HintHandBobsFiftyDownAndIsAtRestOnWholeSeconds) {
  Vec2 rest{310.5f, 400};
  node_->setPosition(rest);
  node_->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(0.5f, {rest.x, rest.y - 50}), MoveTo::create(0.5f, rest))));
  float lowest = rest.y;
  for (int second = 1; second <= 10; ++second) {
    for (int f = 0; f < 60; ++f) {
      driver_.advanceFrames(1);
      lowest = std::min(lowest, node_->getPositionY());
      EXPECT_EQ(node_->getPositionX(), rest.x);
    }
    EXPECT_NEAR(node_->getPositionY(), rest.y, 1e-4) << "after " << second << " s";
  }
  EXPECT_NEAR(lowest, rest.y - 50, 1e-4);
}

TEST_F(RepeatTest, FanTurnsBackwardsThirtyFiveDegreesEveryPointSixSeconds) {
  node_->runAction(RepeatForever::create(RotateBy::create(0.6f, -35)));
  // The rotation is not wrapped at 360: 100 turns, reached at 60 s, must read -3500. The half turn
  // after the loop adds -17.5, giving -3517.5.
  for (int turns : {1, 2, 10, 100}) {
    driver_.advance(turns * 0.6 - time());
    EXPECT_NEAR(node_->getRotation(), -35.0f * turns, 1e-3) << turns << " turns";
  }
  driver_.advance(0.3);
  EXPECT_NEAR(node_->getRotation(), -35.0f * 100.5f, 1e-2) << "turning evenly";
}

// Whatever the frame length, even frames longer than a run, the turn follows the clock.
class CarryOver : public RepeatTest, public ::testing::WithParamInterface<float> {};

TEST_P(CarryOver, RunsFollowTheClockWithoutDrift) {
  Director::getInstance().setAnimationInterval(GetParam());
  node_->runAction(RepeatForever::create(RotateBy::create(0.3f, 90)));
  for (int frame = 1; frame <= 40; ++frame) {
    driver_.advanceFrames(1);
    // 90 degrees in 0.3 s is 300 a second. A first frame of 0.7 s spans two whole runs and a third
    // of the next, so 210 degrees are due, give or take 0.421; the allowance grows with the angle.
    double expected = 300.0 * time();
    ASSERT_NEAR(node_->getRotation(), expected, 2e-3 * expected + 1e-3) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CarryOver, ::testing::Values(1 / 60.0f, 0.25f, 0.7f, 0.3f));

TEST_F(RepeatTest, RepeatRunsItsCountAndEndsOnItsLastFrame) {
  // The fridge shake: 100 times a little to the left then to the right, 10 s in all.
  auto* shake = Sequence::create(RotateTo::create(0.05f, -0.5f), RotateTo::create(0.05f, 0.5f));
  int ended = 0;
  node_->runAction(Sequence::create(Repeat::create(shake, 100), CallFunc::create([&] {
                                      ended = static_cast<int>(
                                          Director::getInstance().getTotalFrames());
                                    })));
  driver_.advanceFrames(3);
  EXPECT_NEAR(node_->getRotation(), -0.5f, 1e-4);
  driver_.advanceFrames(3);
  EXPECT_NEAR(node_->getRotation(), 0.5f, 1e-4);
  // A run is 3 + 3 frames, so 100 runs are 600. Six frames have gone, and 593 more stop at 599,
  // one short of the end, where ended must still hold its starting 0.
  driver_.advanceFrames(593);
  EXPECT_EQ(ended, 0);
  driver_.advanceFrames(1);
  EXPECT_EQ(ended, 600);
  EXPECT_FLOAT_EQ(node_->getRotation(), 0.5f);
}

TEST_F(RepeatTest, RepeatedCallRunsOncePerRunAtItsTime) {
  std::vector<int> frames;
  auto* tick = Sequence::create(
      DelayTime::create(0.25f), CallFunc::create([&] {
        frames.push_back(static_cast<int>(Director::getInstance().getTotalFrames()));
      }));
  node_->runAction(Repeat::create(tick, 4));
  // Twice the 60 frames that four runs need, so a fifth call would show up as an extra entry.
  driver_.advanceFrames(120);
  EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, RepeatForeverOfAnInstantRunsOnceAFrame) {
  int calls = 0;
  // An instant uses up none of the frame's time, so repeating until that time was spent would
  // never finish; the rule checked here is one call per frame.
  node_->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  driver_.advanceFrames(10);
  EXPECT_EQ(calls, 10);
}

TEST_F(RepeatTest, ReversedRepeatUndoesIt) {
  node_->setPosition(100, 100);
  auto* steps = Repeat::create(MoveBy::create(0.1f, {10, -5}), 3);
  // The same Repeat is played forwards and is the model for its reverse. Three runs of (10, -5)
  // take (100, 100) to (130, 85) in 0.3 s.
  node_->runAction(Sequence::create(steps, steps->reverse()));
  driver_.advance(0.3);
  EXPECT_NEAR(node_->getPositionX(), 130, 1e-4);
  EXPECT_NEAR(node_->getPositionY(), 85, 1e-4);
  driver_.advance(0.3);
  EXPECT_NEAR(node_->getPositionX(), 100, 1e-4);
  EXPECT_NEAR(node_->getPositionY(), 100, 1e-4);
}

}  // namespace
