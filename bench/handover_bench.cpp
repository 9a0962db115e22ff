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

#include "app/Screens.h"
#include "bench/GameBench.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"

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
    {
      gamebench::GameRun run;
      engine::GLRenderer* renderer = run.renderer();
      if (!renderer) {
        state.SkipWithError("no headless GL");
        break;
      }
      renderer->setFrameCopies(frameCopies);
      engine::HeadlessDriver& driver = run.driver();
      bool launched = run.launch(handOver.from, true);
      if (launched) driver.advance(kSettleSeconds);
      engine::Vec2 button;
      if (!launched || !gamebench::pictureMiddle(driver, handOver.button, button)) {
        state.SkipWithError("the screen did not show its button");
        break;
      }
      driver.touchDown(button.x, button.y);
      driver.advanceFrames(1);
      engine::Director& director = engine::Director::getInstance();
      int left = static_cast<int>(kHandOverSeconds / director.getAnimationInterval());
      state.ResumeTiming();
      double start = nowMs();
      driver.touchUp(button.x, button.y);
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
