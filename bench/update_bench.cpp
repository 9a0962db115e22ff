// The cost of one frame's update with no drawing (timers, actions, autorelease pool) for a tree of
// nodes that all run an endless action: a turn together with a pulsing scale.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

Action* turnAndPulse() {
  ScaleBy* grow = ScaleBy::create(0.6f, 1.1f);
  return RepeatForever::create(
      Spawn::create(RotateBy::create(1.2f, 360), Sequence::create(grow, grow->reverse())));
}

// Branches of 100 nodes under the scene: the branch node and its 99 leaves, all running.
void buildTree(Scene* scene, int nodes) {
  for (int made = 0; made < nodes;) {
    Node* branch = Node::create();
    scene->addChild(branch);
    branch->runAction(turnAndPulse());
    ++made;
    for (int leaf = 0; leaf < 99 && made < nodes; ++leaf, ++made) {
      Node* node = Node::create();
      node->setPosition(static_cast<float>(leaf * 6), static_cast<float>(made % 1104));
      branch->addChild(node, leaf % 3);
      node->runAction(turnAndPulse());
    }
  }
}

void BM_FrameUpdate(benchmark::State& state) {
  HeadlessDriver driver;
  Scene* scene = Scene::create();
  driver.runScene(scene);
  buildTree(scene, static_cast<int>(state.range(0)));
  Director& director = Director::getInstance();
  // Past the first frame, where every action takes its zero step.
  driver.advanceFrames(2);
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["nodes"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_FrameUpdate)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
