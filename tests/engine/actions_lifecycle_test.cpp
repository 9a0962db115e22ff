// Actions live and die with their node: they stop with clean-up, wait while the node is off
// stage, and an action may take its own node away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts its destruction.
class CountedNode : public Node {
 public:
  // The counter belongs to the test and is held by reference, so it can still be read once the
  // node is gone.
  explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
  ~CountedNode() override { ++destroyed_; }

 private:
  int& destroyed_;
};

class ActionLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    driver_.runScene(scene_);
  }
  // The test keeps no reference of its own, only a plain pointer. Taking the node off the scene
  // therefore frees it, and destroyed_ shows when.
  CountedNode* addCounted() {
    auto* node = createNode<CountedNode>(destroyed_);
    scene_->addChild(node);
    return node;
  }

  HeadlessDriver driver_;
  Scene* scene_ = nullptr;
  int destroyed_ = 0;
};

TEST_F(ActionLifecycle, NodeRemovedWithCleanUpStopsItsActions) {
  auto* node = Node::create();
  // Keeps the node alive while it is off the scene, so that it can be added again below.
  RefPtr<Node> keep(node);
  scene_->addChild(node);
  int calls = 0;
  node->runAction(MoveBy::create(1, {100, 0}));
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
  driver_.advance(0.25);
  // Clean-up throws the actions away for good. Back on stage the node stays at 25, a quarter of
  // its move, and the call due at 0.5 s is never made.
  node->removeFromParentAndCleanup(true);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  scene_->addChild(node);
  driver_.advance(1);
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionLifecycle, NodeOffStageWithoutCleanUpResumesWhereItWas) {
  auto* node = Node::create();
  RefPtr<Node> keep(node);
  scene_->addChild(node);
  node->runAction(MoveBy::create(1, {100, 0}));
  driver_.advance(0.25);
  // Without clean-up the actions are only paused. The 2 s off stage do not count, so after another
  // 0.5 s the move is at 0.25 + 0.5 = 0.75 of its way, and it ends after a full second on stage.
  node->removeFromParentAndCleanup(false);
  driver_.advance(2);
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  scene_->addChild(node);
  driver_.advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
  driver_.advance(0.25);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycle, ActionsRunOnANodeBeforeItIsOnStageStartWhenItEnters) {
  auto* node = Node::create();
  RefPtr<Node> keep(node);
  // The action is accepted while the node has no scene, but its time starts only when the node
  // enters. Had the second before counted, the node would have moved already.
  node->runAction(MoveBy::create(0.5f, {50, 0}));
  driver_.advance(1);
  EXPECT_EQ(node->getPositionX(), 0);
  scene_->addChild(node);
  driver_.advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

// Ways in which an action takes its own node away in the middle of a sequence.
struct RemovalCase {
  std::string name;
  // Takes the node as an argument because the table is built before the node exists.
  std::function<FiniteTimeAction*(Node*)> remover;
};

class SelfRemoval : public ActionLifecycle, public ::testing::WithParamInterface<RemovalCase> {};

// The removal sits in the middle of a sequence, between a move and two more steps. It must free
// the node, keep the later steps from running and leave no target behind that points to freed
// memory.
TEST_P(SelfRemoval, StopsTheRestAndFreesTheNode) {
  CountedNode* node = addCounted();
  bool after = false;
  Action* running = node->runAction(
      Sequence::create(MoveBy::create(0.2f, {10, 0}), GetParam().remover(node),
                       CallFunc::create([&] { after = true; }), MoveBy::create(0.2f, {10, 0})));
  // Holds the action beyond the node's life, as its target is read after the node is gone. The
  // node pointer itself is not used again.
  RefPtr<Action> keepAction(running);
  driver_.advance(0.2);
  EXPECT_EQ(destroyed_, 1) << "removed with clean-up and freed at the end of its frame";
  EXPECT_TRUE(scene_->getChildren().empty());
  EXPECT_FALSE(after);
  EXPECT_EQ(running->getTarget(), nullptr);
  // More frames would bring out a step still waiting or an action still working on the freed node.
  driver_.advance(0.5);
  EXPECT_FALSE(after);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelfRemoval,
    ::testing::Values(
        RemovalCase{"RemoveSelf", [](Node*) { return RemoveSelf::create(); }},
        RemovalCase{"CallRemovingTheNode",
                    [](Node* n) { return CallFunc::create([n] { n->removeFromParent(); }); }},
        RemovalCase{
            "CallRemovingTheParentsChildren",
            [](Node* n) { return CallFunc::create([n] { n->getParent()->removeAllChildren(); }); }},
        RemovalCase{"SpawnWithARemoval",
                    [](Node* n) {
                      // The call is due at once while the delay has 0.1 s to go, so the node is
                      // taken away from inside a spawn that is not finished.
                      return Spawn::create(DelayTime::create(0.1f),
                                           CallFunc::create([n] { n->removeFromParent(); }));
                    }}),
    [](const auto& param) { return param.param.name; });

TEST_F(ActionLifecycle, RepeatForeverWhoseCallRemovesTheNodeEnds) {
  CountedNode* node = addCounted();
  int calls = 0;
  // A round takes 0.2 s, so the calls come at 0.1, 0.3 and 0.5 s. The third removes the node from
  // inside the running round; if the loop went on, there would be five calls within the second.
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f),
                                                         CallFunc::create([&calls, node] {
                                                           if (++calls == 3)
                                                             node->removeFromParent();
                                                         }),
                                                         RotateBy::create(0.1f, 10))));
  driver_.advance(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(destroyed_, 1);
}

TEST_F(ActionLifecycle, CallStoppingEveryActionOfItsNodeEndsTheSequence) {
  auto* node = Node::create();
  scene_->addChild(node);
  bool after = false;
  node->runAction(RotateBy::create(1, 90));
  // The call stops the very sequence it is part of, along with the rotation. The step after it
  // must not run, and 9 degrees is 0.1 s of 90 a second, so the rotation still had its step in the
  // frame of the call.
  node->runAction(Sequence::create(DelayTime::create(0.1f),
                                   CallFunc::create([node] { node->stopAllActions(); }),
                                   CallFunc::create([&] { after = true; })));
  driver_.advance(0.5);
  EXPECT_FALSE(after);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(node->getRotation(), 9, 1e-3);
}

// A node dropped without clean-up while its actions run is freed, and its actions with it.
TEST_F(ActionLifecycle, NodeFreedWithRunningActionsTakesThemAlong) {
  CountedNode* node = addCounted();
  auto* action = RepeatForever::create(
      Sequence::create(MoveBy::create(0.3f, {5, 0}), CallFunc::create([] {})));
  // Keeps the action after the node has dropped it, so that its reference count can be read.
  RefPtr<Action> keepAction(action);
  node->runAction(action);
  driver_.advance(0.5);
  node->removeFromParentAndCleanup(false);
  // Lets go of references waiting in the pool right away, so the count can be checked before
  // another frame runs.
  AutoreleasePool::current().drain();
  EXPECT_EQ(destroyed_, 1);
  EXPECT_EQ(action->getReferenceCount(), 1u) << "only the test holds it now";
  // Frames after the node is gone, to show that nothing still drives the action on it.
  driver_.advance(0.5);
}

}  // namespace
