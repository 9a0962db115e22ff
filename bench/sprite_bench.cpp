// Sprite stress test: N rotating, scaled sprites of one 64 × 64 picture drawn into a 621 × 1104
// frame, by our renderer on the headless back end and by SDL2's own renderer (its software and
// GL ES 2 back ends) in the same run. Every frame is waited for, so GPU work counts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 621;
constexpr int kHeight = 1104;
constexpr int kPicture = 64;

struct Placement {
  float x, y, scale, angle, spin;
};

// The same sprites for every contender.
std::vector<Placement> placements(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), scale(0.25f, 1.0f),
      angle(0, 360), spin(-3, 3);
  std::vector<Placement> out(static_cast<size_t>(count));
  for (Placement& p : out) p = {x(random), y(random), scale(random), angle(random), spin(random)};
  return out;
}

// A round, soft-edged picture, premultiplied.
std::vector<uint8_t> picturePixels() {
  std::vector<uint8_t> rgba(kPicture * kPicture * 4);
  for (int y = 0; y < kPicture; ++y)
    for (int x = 0; x < kPicture; ++x) {
      float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(32 - d, 0.0f, 1.0f);
      uint8_t* p = &rgba[static_cast<size_t>(y * kPicture + x) * 4];
      p[0] = static_cast<uint8_t>(255 * a);
      p[1] = static_cast<uint8_t>(static_cast<float>(x * 4) * a);
      p[2] = static_cast<uint8_t>(static_cast<float>(y * 4) * a);
      p[3] = static_cast<uint8_t>(255 * a);
    }
  return rgba;
}

std::string pictureFolder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/lolly-bench-XXXXXX";
    std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    engine::Image image;
    image.assign(kPicture, kPicture, picturePixels());
    image.savePng(dir + "/sprite.png");
    return dir;
  }();
  return folder;
}

void drawEngineSprites(benchmark::State& state, bool culling) {
  int count = static_cast<int>(state.range(0));
  engine::HeadlessDriver::Options options;
  options.render = true;
  options.designSize = {kWidth, kHeight};
  engine::HeadlessDriver driver(options);
  if (!driver.graphics()) {
    state.SkipWithError("no headless GL");
    return;
  }
  engine::FileUtils::getInstance().setDataRoot(pictureFolder());
  engine::Scene* scene = engine::Scene::create();
  std::vector<Placement> sprites = placements(count);
  std::vector<engine::Sprite*> nodes;
  for (const Placement& p : sprites) {
    engine::Sprite* s = engine::Sprite::create("sprite.png");
    s->setPosition(p.x, p.y);
    s->setScale(p.scale);
    s->setRotation(p.angle);
    scene->addChild(s);
    nodes.push_back(s);
  }
  driver.runScene(scene);
  engine::GLRenderer& renderer = driver.graphics()->renderer();
  renderer.setOcclusionCulling(culling);
  for (auto _ : state) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      sprites[i].angle += sprites[i].spin;
      nodes[i]->setRotation(sprites[i].angle);
    }
    driver.advanceFrames(1);
    renderer.finish();
  }
  state.counters["draw_calls"] = renderer.getDrawCalls();
  state.counters["culled"] = static_cast<double>(renderer.getCulledQuads());
}

void engineSprites(benchmark::State& state) { drawEngineSprites(state, true); }
// The same without leaving out hidden sprites, to show what that brings.
void engineSpritesDrawingAll(benchmark::State& state) { drawEngineSprites(state, false); }

// SDL's renderer into a 621 × 1104 target texture; `driver` is "software" or "opengles2".
void sdlSprites(benchmark::State& state, const char* driverName) {
  int count = static_cast<int>(state.range(0));
  bool software = std::string(driverName) == "software";
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (software) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driverName);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("sprite bench", 0, 0, kWidth, kHeight,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
  }
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string(info.name) != driverName) {
    state.SkipWithError((std::string("SDL renderer unavailable: ") + SDL_GetError()).c_str());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (!software) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_Texture* target = software ? nullptr
                                 : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                                     SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (target) SDL_SetRenderTarget(renderer, target);
  std::vector<uint8_t> pixels = picturePixels();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kPicture * 4);
  SDL_SetTextureBlendMode(
      texture,
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  std::vector<Placement> sprites = placements(count);
  uint32_t probe = 0;
  SDL_Rect one{0, 0, 1, 1};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (Placement& p : sprites) {
      p.angle += p.spin;
      float size = kPicture * p.scale;
      SDL_FRect dst{p.x - size / 2, p.y - size / 2, size, size};
      SDL_RenderCopyExF(renderer, texture, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
    // Reading a pixel waits for the frame to be drawn.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &probe, 4);
  }
  benchmark::DoNotOptimize(probe);
  SDL_DestroyTexture(texture);
  if (target) SDL_DestroyTexture(target);
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  if (!software) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void sdlSoftware(benchmark::State& state) { sdlSprites(state, "software"); }
void sdlOpenGLES2(benchmark::State& state) { sdlSprites(state, "opengles2"); }

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(engineSprites)->Apply(sizes);
BENCHMARK(engineSpritesDrawingAll)->Apply(sizes);
BENCHMARK(sdlSoftware)->Apply(sizes);
BENCHMARK(sdlOpenGLES2)->Apply(sizes);

// Prints, after the table, how many times faster our renderer is than SDL's faster back end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      std::string name = run.benchmark_name();
      size_t slash = name.find('/');
      std::string contender = name.substr(0, slash);
      std::string size = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
      times_[size][contender] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (auto& [size, byContender] : times_) {
      auto ours = byContender.find("engineSprites");
      if (ours == byContender.end()) continue;
      double best = 0;
      std::string bestName;
      for (auto& [name, ms] : byContender)
        if (name.starts_with("sdl") && (best == 0 || ms < best)) best = ms, bestName = name;
      if (best > 0)
        std::printf("sprites=%s engine_ms=%.2f sdl_best=%s sdl_ms=%.2f ratio=%.2f\n", size.c_str(),
                    ours->second, bestName.c_str(), best, best / ours->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
