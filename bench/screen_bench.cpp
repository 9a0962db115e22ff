// Every screen of the game, settled after its opening, drawn frame after frame with the software
// rasteriser on the calling thread (LP_NUM_THREADS=0 unless set otherwise), so that wall time is
// the CPU a frame costs; beside it the floor: one opaque full-screen picture of the pack drawn
// alone, drawn whole every frame. Each screen is measured twice: drawn whole every frame, and as
// the game draws it (only where the frame changed; drawn_share is the part of the frame's area
// drawn again). Each frame is waited for to the end. The freezing screen is measured once more in
// its countdown, the dearest part of a round. After the table, each screen's frame as a multiple
// of the floor measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "bench/GameBench.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Seconds a screen runs before it is measured: every screen has built itself up by then.
constexpr double kSettleSeconds = 3.0;
const char* const kFloorPicture = "MM_bg.jpg";

// CPU time of the whole process so far, every thread counted.
double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void measureFrames(benchmark::State& state, engine::HeadlessDriver& driver) {
  engine::GLRenderer& renderer = driver.graphics()->renderer();
  double cpuStart = processCpuMs();
  double share = 0;
  for (auto _ : state) {
    driver.advanceFrames(1);
    renderer.finish();
    share += renderer.getLastDrawnShare();
  }
  state.counters["cpu_ms"] =
      benchmark::Counter(processCpuMs() - cpuStart, benchmark::Counter::kAvgIterations);
  state.counters["drawn_share"] = benchmark::Counter(share, benchmark::Counter::kAvgIterations);
}

void floorFrame(benchmark::State& state) {
  engine::HeadlessDriver driver(gamebench::drawingOptions());
  if (!driver.graphics()) {
    state.SkipWithError("no headless GL");
    return;
  }
  driver.graphics()->renderer().setPartialRedraw(false);
  engine::FileUtils::getInstance().setSearchPaths({"Gfx"});
  engine::Scene* scene = engine::Scene::create();
  engine::Sprite* picture = engine::Sprite::create(kFloorPicture);
  if (!picture) {
    state.SkipWithError("the pack has no floor picture");
    return;
  }
  picture->setPosition(designSize.width / 2, designSize.height / 2);
  scene->addChild(picture);
  driver.runScene(scene);
  driver.advanceFrames(2);
  measureFrames(state, driver);
}

// What a player does to bring a screen to a state that costs more than it does settled; false
// when the screen did not get there.
using LeadIn = std::function<bool(engine::HeadlessDriver&)>;

bool tapPicture(engine::HeadlessDriver& driver, const std::string& file) {
  engine::Vec2 middle;
  if (!gamebench::pictureMiddle(driver, file, middle)) return false;
  driver.tap(middle.x, middle.y);
  return true;
}

// The lolly dragged up into the fridge, the door shut and the power on, and 4.5 seconds on: the
// fridge and its door shake, the lolly turns and six layers of fog stand behind the door's glass.
// The dearest frames of a round.
bool freezingCountdown(engine::HeadlessDriver& driver) {
  driver.drag({323, 248}, {323, 700}, 0.3);
  driver.advance(1.2);
  if (!tapPicture(driver, "FS_fridge_door.png")) return false;
  driver.advance(0.2);
  if (!tapPicture(driver, "FS_power_btn.png")) return false;
  driver.advance(4.5);
  return driver.findByPicture("FS_door_fog.png").size() == 6;
}

void screenFrame(benchmark::State& state, const std::string& name, bool whole,
                 const LeadIn& leadIn = {}) {
  gamebench::GameRun run;
  engine::GLRenderer* renderer = run.renderer();
  if (!renderer) {
    state.SkipWithError("no headless GL");
    return;
  }
  renderer->setPartialRedraw(!whole);
  if (!run.launch(name, false)) {
    state.SkipWithError("the game did not launch");
    return;
  }
  run.driver().advance(kSettleSeconds);
  if (leadIn && !leadIn(run.driver()))
    state.SkipWithError("the screen did not get to the state measured");
  else
    measureFrames(state, run.driver());
}

// After the table: every screen beside the floor.
class FloorReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0)
        ms_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto floor = ms_.find("floor");
    if (floor == ms_.end() || floor->second <= 0) return;
    std::printf("floor one_opaque_picture=%s ms=%.2f\n", kFloorPicture, floor->second);
    for (const auto& [name, ms] : ms_)
      if (name != "floor")
        std::printf("%s ms=%.2f floor_ratio=%.2f\n", name.c_str(), ms, ms / floor->second);
  }

 private:
  std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
  // One rasteriser thread: what a frame costs in CPU, as on a two-core machine.
  setenv("LP_NUM_THREADS", "0", 0);
  benchmark::Initialize(&argc, argv);
  registerScreens();
  benchmark::RegisterBenchmark("floor", floorFrame)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0);
  for (const std::string& name : screenNames())
    for (bool whole : {true, false})
      benchmark::RegisterBenchmark(
          ("screen/" + name + (whole ? "/whole" : "")).c_str(),
          [name, whole](benchmark::State& state) { screenFrame(state, name, whole); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(1.0);
  for (bool whole : {true, false})
    benchmark::RegisterBenchmark(
        (std::string("screen/FreezingScreen-countdown") + (whole ? "/whole" : "")).c_str(),
        [whole](benchmark::State& state) {
          screenFrame(state, "FreezingScreen", whole, freezingCountdown);
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
  FloorReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
