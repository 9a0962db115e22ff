// The eating screen's frame with 1, 100 and 1,000 bites taken, and with 200 decorations, drawn
// and waited for on the headless back end, beside one opaque full-screen picture drawn alone. The
// bites land all over the candy, twenty a frame, and the balloons have died down before the
// frames are timed. Run it with LP_NUM_THREADS=0 to count what a frame costs on one core.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/eating/Eating.h"

namespace {

engine::HeadlessDriver::Options drawingOptions() {
  engine::HeadlessDriver::Options options;
  options.assetRoot = LOLLY_ASSET_DIR;
  options.render = true;
  return options;
}

void timeFrames(benchmark::State& state, engine::HeadlessDriver& driver) {
  engine::Director& director = engine::Director::getInstance();
  engine::GLRenderer& renderer = driver.graphics()->renderer();
  // What drawing the whole screen costs, not only what changed since the last frame.
  renderer.setPartialRedraw(false);
  for (auto _ : state) {
    director.mainLoop(director.getAnimationInterval());
    renderer.finish();
  }
  state.counters["draw_calls"] = renderer.getDrawCalls();
}

void BM_EatingFrame(benchmark::State& state) {
  ads::AdPlugins::resetForTests();
  SessionManager::destroyInstanceForTests();
  {
    engine::HeadlessDriver driver(drawingOptions());
    if (!driver.graphics()) {
      state.SkipWithError("no headless GL");
      return;
    }
    const int64_t decorations = state.range(1);
    AppDelegate::setFirstScreen([decorations] {
      SessionManager* session = SessionManager::getSharedInstance();
      session->flavour = 3;
      session->shape = 2;
      session->stick = 5;
      session->theme = 4;
      // Stuck on the candy as the decorating screen leaves them, a sweet, a letter and a funny
      // item in turn.
      std::mt19937 random(3);
      std::uniform_real_distribution<float> x(160, 460), y(460, 780);
      const char* kinds[] = {"DS_sweet", "DS_alfa", "DS_funny"};
      for (int64_t i = 0; i < decorations; ++i) {
        engine::Sprite* item =
            engine::Sprite::create(std::string(kinds[i % 3]) + std::to_string(i % 36 + 1) + ".png");
        item->setPosition(x(random), y(random));
        session->placedItems->pushBack(item);
      }
      return Eating::createScene();
    });
    lollyLabMain(nullptr);
    driver.launch(*applicationHolder());
    // The end buttons and then the bite listener are in place after a little over a second.
    driver.advance(1.5);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(120, 500), y(420, 800);
    for (int64_t bite = 0; bite < state.range(0); ++bite) {
      float bx = x(random), by = y(random);
      driver.touchDown(bx, by);
      driver.touchUp(bx, by);
      if (bite % 20 == 19) driver.advanceFrames(1);
    }
    driver.advance(5.0);
    timeFrames(state, driver);
    state.counters["bites"] = static_cast<double>(state.range(0));
    state.counters["decorations"] = static_cast<double>(decorations);
    // The screen goes before the session record it reads.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    driver.advanceFrames(2);
  }
  AppDelegate::setFirstScreen(nullptr);
  releaseApplication();
  SessionManager::destroyInstanceForTests();
  ads::AdPlugins::resetForTests();
}

void BM_OneOpaquePicture(benchmark::State& state) {
  engine::HeadlessDriver driver(drawingOptions());
  if (!driver.graphics()) {
    state.SkipWithError("no headless GL");
    return;
  }
  engine::FileUtils::getInstance().setSearchPaths({"Gfx"});
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* picture = engine::Sprite::create("DS_theme_bg4.jpg");
  picture->setPosition(310.5f, 552);
  scene->addChild(picture);
  driver.runScene(scene);
  driver.advanceFrames(2);
  timeFrames(state, driver);
}

BENCHMARK(BM_OneOpaquePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EatingFrame)
    ->ArgNames({"bites", "decorations"})
    ->Args({1, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1, 200})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
