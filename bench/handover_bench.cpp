// The game's hand-overs, frame by frame: the flip from the title to the flavour choice, the
// cross-fade from the eating screen back to the title and the slide from the flavour choice to
// the mixing screen, each started by the player's tap on a screen that has settled. Every
// iteration launches the screen afresh and times only the hand-over: the frame the tap's release
// starts it in (with the building of the new screen) and every frame up to its end, each waited
// for. The flip and the cross-fade also run with the frame left uncopied, as on a driver that
// cannot copy it, where the old screen is drawn again into a picture: the same run shows what the
// copy saves. The rasteriser runs on the calling thread (LP_NUM_THREADS=0 unless set otherwise),
// so that wall time is the CPU a frame costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "app/Screens.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/ScreenRegistry.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Node.h"

namespace {

constexpr double kSettleSeconds = 3.0;
// Longer than any hand-over of the game.
constexpr double kHandOverSeconds = 0.6;

struct HandOver {
  const char* name;
  const char* from;
  // The picture of the button tapped.
  const char* button;
};

double nowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void handOverFrames(benchmark::State& state, const HandOver& handOver, bool frameCopies) {
  double firstMs = 0, longestMs = 0, totalMs = 0;
  size_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
    {
      engine::HeadlessDriver::Options options;
      options.assetRoot = LOLLY_ASSET_DIR;
      options.designSize = designSize;
      options.render = true;
      engine::HeadlessDriver driver(options);
      if (!driver.graphics()) {
        state.SkipWithError("no headless GL");
        break;
      }
      driver.graphics()->renderer().setFrameCopies(frameCopies);
      std::string from = handOver.from;
      AppDelegate::setFirstScreen([from] { return createScreenByName(from); });
      lollyLabMain(nullptr);
      // As the game starts: every way it draws prepared before the first frame.
      driver.prepareDrawing();
      bool launched = driver.launch(*applicationHolder());
      if (launched) driver.advance(kSettleSeconds);
      std::vector<engine::Node*> buttons =
          launched ? driver.findByPicture(handOver.button, true) : std::vector<engine::Node*>{};
      if (buttons.empty()) {
        state.SkipWithError("the screen did not show its button");
      } else {
        engine::Size size = buttons.front()->getContentSize();
        engine::Rect box = buttons.front()->getNodeToWorldTransform().apply(
            engine::Rect{0, 0, size.width, size.height});
        driver.touchDown(box.getMidX(), box.getMidY());
        driver.advanceFrames(1);
        engine::Director& director = engine::Director::getInstance();
        int left = static_cast<int>(kHandOverSeconds / director.getAnimationInterval());
        state.ResumeTiming();
        double start = nowMs();
        driver.touchUp(box.getMidX(), box.getMidY());
        bool first = true;
        while (left-- > 0 && (first || director.isInTransition())) {
          driver.advanceFrames(1);
          double end = nowMs();
          double frameMs = end - start;
          if (first) firstMs += frameMs;
          first = false;
          longestMs = std::max(longestMs, frameMs);
          totalMs += frameMs;
          ++frames;
          start = end;
        }
        state.PauseTiming();
      }
    }
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
    state.ResumeTiming();
  }
  if (state.iterations() == 0 || frames == 0) return;
  auto n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = firstMs / n;
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["mean_frame_ms"] = totalMs / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames) / n;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "0", 0);
  benchmark::Initialize(&argc, argv);
  registerScreens();
  const HandOver handOvers[] = {
      {"flip", "MainMenu", "MM_play_btn.png"},
      {"fade", "Eating", "E_home_btn.png"},
      {"slide", "SelectFlavour", "SF_flavour4.png"},
  };
  for (const HandOver& h : handOvers)
    for (bool copies : {true, false}) {
      if (!copies && std::string(h.name) == "slide") continue;
      std::string name = std::string("handover/") + h.name + "/" + h.from +
                         (copies ? "/frame-copied" : "/drawn-again");
      benchmark::RegisterBenchmark(
          name.c_str(), [h, copies](benchmark::State& state) { handOverFrames(state, h, copies); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
