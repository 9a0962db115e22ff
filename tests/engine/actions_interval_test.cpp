// What each timed and instant action does to its node half-way and at the end, their reverses
// and copies, spawning, and the bounce easings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The part of a node's state that actions change.
struct Look {
  // The order of the fields matters: the tables below fill them by position as x, y, scaleX,
  // scaleY, rotation, opacity, visible.
  float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
  int opacity = 255;
  bool visible = true;
};

// The list must follow the field order of Look; two swapped floats would still compile.
Look lookOf(const Node* n) {
  return {n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(),
          n->getRotation(),  n->getOpacity(),   n->isVisible()};
}

// Positions, scales and rotation are summed up from frame steps in floating point and get a small
// tolerance. Opacity is a whole number and must match exactly, which also pins down how halves are
// rounded.
void expectLook(const Look& got, const Look& want, const std::string& when) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << when;
  EXPECT_NEAR(got.y, want.y, 1e-3) << when;
  EXPECT_NEAR(got.scaleX, want.scaleX, 1e-4) << when;
  EXPECT_NEAR(got.scaleY, want.scaleY, 1e-4) << when;
  EXPECT_NEAR(got.rotation, want.rotation, 1e-3) << when;
  EXPECT_EQ(got.opacity, want.opacity) << when;
  EXPECT_EQ(got.visible, want.visible) << when;
}

// Puts one bare node on a running scene. Its start values are all away from the defaults except
// visibility, so an action that starts from a default and not from the node's own state gives a
// wrong result.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    driver_.runScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
    node_->setPosition(100, 200);
    // The two axes differ so that a mix-up of x and y, or one scale used for both, is seen.
    node_->setScale(2, 0.5f);
    // Close to a full turn, so that the short way to a small angle leads over 360.
    node_->setRotation(350);
    node_->setOpacity(100);
  }

  HeadlessDriver driver_;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

// From the start look {100, 200, 2, 0.5, 350, 100, visible}.
struct StateCase {
  std::string name;
  // A function and not a ready action, because the table is built before any test has its driver,
  // and each test needs an action of its own.
  std::function<FiniteTimeAction*()> make;  // one second long
  Look half;
  Look end;
};

class ActionStates : public ActionTest, public ::testing::WithParamInterface<StateCase> {};

// Looks at the node three times: at half time, at the end, and half a second later, when the
// action must be gone and must not have gone on changing the node.
TEST_P(ActionStates, HalfWayAndAtTheEnd) {
  node_->runAction(GetParam().make());
  driver_.advance(0.5);
  expectLook(lookOf(node_), GetParam().half, "half-way");
  driver_.advance(0.5);
  expectLook(lookOf(node_), GetParam().end, "at the end");
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  driver_.advance(0.5);
  expectLook(lookOf(node_), GetParam().end, "after the end");
}

// The half-way values follow from the start look. ScaleBy multiplies: 2 * 3 = 6 at the end, 4
// half-way. RotateTo 30 from 350 goes 40 forward to 390, not back by 320, and the angle is not
// wrapped; to 250 it goes back by 100. FadeIn passes 100 + 155 / 2 = 177.5, which is rounded to
// 178. The scale of zero length has its end value from the first frame, so both looks are equal.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionStates,
    ::testing::
        Values(
            StateCase{"MoveTo",
                      [] {
                        // Half-way between (100, 200) and (300, 0) is (200, 100).
                        return MoveTo::create(1, {300, 0});
                      },
                      {200, 100, 2, 0.5f, 350, 100, true},
                      {300, 0, 2, 0.5f, 350, 100, true}},
            StateCase{"MoveBy",
                      [] {
                        // The same start with an offset: half of (-40, 60) is added at half time,
                        // giving (80, 230).
                        return MoveBy::create(1, {-40, 60});
                      },
                      {80, 230, 2, 0.5f, 350, 100, true},
                      {60, 260, 2, 0.5f, 350, 100, true}},
            StateCase{"ScaleTo",
                      [] { return ScaleTo::create(1, 1); },
                      {100, 200, 1.5f, 0.75f, 350, 100, true},
                      {100, 200, 1, 1, 350, 100, true}},
            StateCase{"ScaleToXY",
                      [] { return ScaleTo::create(1, 0, 2.5f); },
                      {100, 200, 1, 1.5f, 350, 100, true},
                      {100, 200, 0, 2.5f, 350, 100, true}},
            StateCase{"ScaleBy",
                      [] { return ScaleBy::create(1, 3); },
                      {100, 200, 4, 1, 350, 100, true},
                      {100, 200, 6, 1.5f, 350, 100, true}},
            StateCase{"RotateToTheShortWay",
                      [] { return RotateTo::create(1, 30); },
                      {100, 200, 2, 0.5f, 370, 100, true},
                      {100, 200, 2, 0.5f, 390, 100, true}},
            StateCase{"RotateToBackwards",
                      [] { return RotateTo::create(1, 250); },
                      {100, 200, 2, 0.5f, 300, 100, true},
                      {100, 200, 2, 0.5f, 250, 100, true}},
            StateCase{"RotateBy",
                      [] { return RotateBy::create(1, -720); },
                      {100, 200, 2, 0.5f, -10, 100, true},
                      {100, 200, 2, 0.5f, -370, 100, true}},
            StateCase{"FadeIn",
                      [] { return FadeIn::create(1); },
                      {100, 200, 2, 0.5f, 350, 178, true},
                      {100, 200, 2, 0.5f, 350, 255, true}},
            StateCase{"FadeOut",
                      [] { return FadeOut::create(1); },
                      {100, 200, 2, 0.5f, 350, 50, true},
                      {100, 200, 2, 0.5f, 350, 0, true}},
            StateCase{
                "FadeTo",
                [] { return FadeTo::create(1, 200); },
                {100, 200, 2, 0.5f, 350, 150, true},
                {100, 200, 2, 0.5f, 350, 200, true}},
            StateCase{"DelayTime",
                      [] { return DelayTime::create(1); },
                      {100, 200, 2, 0.5f, 350, 100, true},
                      {100, 200, 2, 0.5f, 350, 100, true}},
            StateCase{
                "HideThenShow",
                [] {
                  // Hide and Show take no time, so the node is hidden from the first frame and
                  // shown again in the frame in which the delay ends, not one later.
                  return Sequence::create(Hide::create(), DelayTime::create(1), Show::create());
                },
                {100, 200, 2, 0.5f, 350, 100, false},
                {100, 200, 2, 0.5f, 350, 100, true}},
            StateCase{
                "SpawnOfDifferentLengths",
                [] {
                  // The parts start together and the spawn lasts as long as the longest, 1 s. At
                  // half time the move is finished at 150 and must stay there, the rotation has
                  // done 5 of its 10 degrees, and the fade of zero length and the hide have
                  // already taken full effect.
                  return Spawn::create(MoveBy::create(0.5f, {50, 0}), RotateBy::create(1, 10),
                                       FadeOut::create(0), Hide::create());
                },
                {150, 200, 2, 0.5f, 355, 0, false},
                {150, 200, 2, 0.5f, 360, 0, false}},
            StateCase{"ZeroTimeScale",
                      [] { return ScaleTo::create(0, 0.8f); },
                      {100, 200, 0.8f, 0.8f, 350, 100, true},
                      {100, 200, 0.8f, 0.8f, 350, 100, true}}),
    [](const auto& param) { return param.param.name; });

// An action followed by its reverse brings the node back to where it started.
struct ReverseCase {
  std::string name;
  // Makes only the forward action; the test asks that action for its reverse.
  std::function<FiniteTimeAction*()> make;
};

class Reverses : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

// Plays the action and its reverse as one sequence, looking at the node where they meet and again
// at the end. The reverse is asked for before anything has run, so it cannot rely on the state of
// a node.
TEST_P(Reverses, BringTheNodeBack) {
  Look start = lookOf(node_);
  FiniteTimeAction* action = GetParam().make();
  FiniteTimeAction* back = action->reverse();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
  node_->runAction(Sequence::create(action, back));
  driver_.advance(action->getDuration());
  Look middle = lookOf(node_);
  // Without this check an action that does nothing, with a reverse that does nothing, would pass.
  EXPECT_TRUE(middle.x != start.x || middle.scaleX != start.scaleX ||
              middle.rotation != start.rotation || middle.opacity != start.opacity ||
              middle.visible != start.visible)
      << "the action changes something";
  driver_.advance(action->getDuration());
  expectLook(lookOf(node_), start, "after the reverse");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Reverses,
    ::testing::Values(
        ReverseCase{"MoveBy",
                    [] {
                      return MoveBy::create(0.5f, {30, -70});
                    }},
        ReverseCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 1.1f, 0.7f); }},
        ReverseCase{"RotateBy", [] { return RotateBy::create(0.5f, 45); }},
        ReverseCase{"EaseBounceOut",
                    [] { return EaseBounceOut::create(ScaleBy::create(0.6f, 1.1f)); }},
        ReverseCase{"EaseBounceIn",
                    [] {
                      // The whole distance is covered at the end whatever the curve in between, so
                      // the eased move also returns exactly to its start.
                      return EaseBounceIn::create(MoveBy::create(0.6f, {9, 9}));
                    }},
        ReverseCase{"Sequence",
                    [] {
                      // The hide has to become a show in the reverse, or the visibility would not
                      // match the start look.
                      return Sequence::create(MoveBy::create(0.2f, {10, 0}), Hide::create(),
                                              RotateBy::create(0.3f, 90));
                    }},
        ReverseCase{"SpawnOfDifferentLengths",
                    [] {
                      // The parts last 0.2 s and 0.5 s, so the reverse must also last 0.5 s to
                      // pass the check on durations.
                      return Spawn::create(MoveBy::create(0.2f, {10, 0}), ScaleBy::create(0.5f, 2));
                    }}),
    [](const auto& param) { return param.param.name; });

// These actions know only where they lead, not where the node was before, so there is nothing to
// go back to and reverse() gives null. One such part is enough to make a whole sequence or an
// easing irreversible too.
TEST(ActionReverse, ActionsToFixedStatesHaveNone) {
  HeadlessDriver driver;
  EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
  EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
  EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
  EXPECT_EQ(FadeTo::create(1, 2)->reverse(), nullptr);
  EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(),
            nullptr);
  EXPECT_EQ(EaseBounceOut::create(ScaleTo::create(1, 2))->reverse(), nullptr);
}

TEST(ActionCreate, ListsWithAHoleMakeNothing) {
  HeadlessDriver driver;
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  // The reverse of MoveTo is null, so this list has a hole. The whole list is refused; the hole is
  // not skipped, which would quietly lose a step.
  EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0})->reverse()}),
            nullptr);
  EXPECT_EQ(Spawn::create({DelayTime::create(1), nullptr}), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
  // A call with an empty function is accepted, unlike a null action, and adds no time: 0.25 + 0 +
  // 0.5 = 0.75.
  Sequence* s = Sequence::create(DelayTime::create(0.25f), CallFunc::create({}),
                                 MoveBy::create(0.5f, {1, 1}));
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->getDuration(), 0.75f);
  // A sequence adds up the lengths of its parts, while a spawn takes the longest, here 2.
  EXPECT_FLOAT_EQ(Spawn::create(DelayTime::create(0.25f), DelayTime::create(2))->getDuration(), 2);
}

// The copy is taken when the original is half done. It must start from its own beginning on the
// other node, so half a second later it has made only the first move, to (10, 0), while the
// original has finished both and stands at (110, 210).
TEST_F(ActionTest, CopiesRunOnTheirOwn) {
  auto* other = Node::create();
  scene_->addChild(other);
  other->setPosition(0, 0);
  auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}));
  node_->runAction(original);
  driver_.advance(0.5);
  other->runAction(original->clone());
  driver_.advance(0.5);
  EXPECT_NEAR(node_->getPositionX(), 110, 1e-4);
  EXPECT_NEAR(node_->getPositionY(), 210, 1e-4);
  EXPECT_NEAR(other->getPositionX(), 10, 1e-4);
  EXPECT_NEAR(other->getPositionY(), 0, 1e-4);
}

// Known points of the bounce curve: full height at 1/2.75 of the time, 0.75 at the first dip.
struct EaseCase {
  std::string name;
  bool bounceOut;
  double at;
  // The share of the way covered at that time, 0 at the start and 1 at the goal.
  float progress;
};

class BounceEases : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

// The move lasts 2.75 s so that the corners of the curve, which lie at multiples of 1 / 2.75, fall
// on plain times such as 1, 1.5 and 2 s. Over 1000 units the tolerance of 0.5 is 0.0005 of the
// way.
TEST_P(BounceEases, FollowTheBounceCurve) {
  node_->setPosition(0, 0);
  auto* move = MoveTo::create(2.75f, {1000, 0});
  // The two easings are different types, so one branch is cast to their common base to give the
  // conditional a single type.
  node_->runAction(GetParam().bounceOut ? static_cast<Action*>(EaseBounceOut::create(move))
                                        : EaseBounceIn::create(move));
  driver_.advance(GetParam().at);
  EXPECT_NEAR(node_->getPositionX(), 1000 * GetParam().progress, 0.5f);
}

// The In curve is the Out curve turned round in time and height: at 0.5 s it is 1 minus the Out
// value at 2.75 - 0.5 = 2.25 s, so 1 - 0.9375 = 0.0625. In the same way 0.75 s mirrors the touch
// at 2 s and gives 0.
INSTANTIATE_TEST_SUITE_P(Curve, BounceEases,
                         ::testing::Values(EaseCase{"OutFallsToTheEnd", true, 1.0, 1.0f},
                                           EaseCase{"OutFirstDip", true, 1.5, 0.75f},
                                           EaseCase{"OutSecondTouch", true, 2.0, 1.0f},
                                           EaseCase{"OutLastDip", true, 2.25, 0.9375f},
                                           EaseCase{"OutEnd", true, 2.75, 1.0f},
                                           EaseCase{"InLastBounceFromTheStart", false, 0.5,
                                                    0.0625f},
                                           EaseCase{"InLeavesTheStart", false, 0.75, 0.0f},
                                           EaseCase{"InEnd", false, 2.75, 1.0f}),
                         [](const auto& param) { return param.param.name; });

// A quarter of the move is done when it is stopped, so the node stays at 100 + 25 = 125; stopping
// neither jumps to the goal nor goes back.
TEST_F(ActionTest, StoppedActionLeavesTheNodeWhereItWas) {
  Action* move = node_->runAction(MoveBy::create(1, {100, 0}));
  driver_.advance(0.25);
  node_->stopAction(move);
  driver_.advance(1);
  EXPECT_NEAR(node_->getPositionX(), 125, 1e-3);
}

}  // namespace
