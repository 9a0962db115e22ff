// What the heap's trim threshold costs a frame: 200 draws of changing pictures (eight 100 × 100
// pictures taken in turn, so every draw is a draw call of its own) into a 621 × 1104 frame, waited
// for to the end. First with glibc's own threshold, then with the one the game raises it to at
// start (the second run must come second: the threshold cannot be put back once raised).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/base/Heap.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kWidth = 621;
constexpr int kHeight = 1104;
constexpr int kPictures = 8;
constexpr int kPictureSize = 100;
constexpr int kDraws = 200;

Quad quadAt(float x, float y) {
  auto s = static_cast<float>(kPictureSize);
  Color4B white{255, 255, 255, 255};
  return {{{x, y}, {0, 1}, white},
          {{x + s, y}, {1, 1}, white},
          {{x, y + s}, {0, 0}, white},
          {{x + s, y + s}, {1, 0}, white}};
}

void drawChangingPictures(benchmark::State& state) {
  std::unique_ptr<HeadlessGraphics> graphics = HeadlessGraphics::create(kWidth, kHeight);
  if (!graphics) {
    state.SkipWithError("no headless GL");
    return;
  }
  GLRenderer& renderer = graphics->renderer();
  // Every frame drawn whole: the draw calls themselves are measured.
  renderer.setPartialRedraw(false);
  std::vector<RefPtr<Texture2D>> pictures;
  for (int i = 0; i < kPictures; ++i) {
    // Half see-through, so no draw hides another.
    std::vector<uint8_t> rgba(kPictureSize * kPictureSize * 4, static_cast<uint8_t>(i * 16));
    for (size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 128;
    pictures.emplace_back(Texture2D::createWithPixels("p", kPictureSize, kPictureSize, rgba));
  }
  std::vector<Quad> quads;
  for (int d = 0; d < kDraws; ++d)
    quads.push_back(quadAt(static_cast<float>(d * 37 % (kWidth - kPictureSize)),
                           static_cast<float>(d * 53 % (kHeight - kPictureSize))));
  double cpuStart = FrameStats::processCpuMs();
  for (auto _ : state) {
    renderer.beginFrame();
    for (int d = 0; d < kDraws; ++d)
      renderer.drawQuad(pictures[static_cast<size_t>(d % kPictures)].get(),
                        quads[static_cast<size_t>(d)]);
    renderer.endFrame();
    renderer.finish();
  }
  state.counters["draw_calls"] = renderer.getDrawCalls();
  // Every thread's CPU, the rasteriser's included.
  state.counters["process_cpu_ms"] =
      benchmark::Counter(FrameStats::processCpuMs() - cpuStart, benchmark::Counter::kAvgIterations);
}

void glibcThreshold(benchmark::State& state) { drawChangingPictures(state); }

void raisedThreshold(benchmark::State& state) {
  raiseHeapTrimThreshold();
  drawChangingPictures(state);
}

BENCHMARK(glibcThreshold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(raisedThreshold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
