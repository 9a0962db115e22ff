// The sprite race: our renderer on the headless back end against SDL2's own 2D renderer (its
// software and GL ES 2 back ends, batching on and filtering linear, as a game would use it),
// drawing the same rotating, scaled sprites into a 621 × 1104 frame in the same run. Every frame
// is waited for, so all the drawing counts; cpu_ms counts every thread of the process.
//
// Variants, each at 1,000 / 10,000 / 50,000 sprites:
//   stack        one round, soft-edged picture
//   four         four opaque pictures taken in turn
//   seethrough   four half see-through pictures taken in turn
//   game         a game's frame: a full-screen background, two trays, 50 buttons and stickers
//                of 36 pictures (200 in a real frame, and as many as the size says)
// and beside them the rasteriser's own limits: one opaque full-screen picture, and full-screen
// see-through pictures blended one over another (what blending costs per pixel at best).
//
// After the table: our time against SDL's quicker back end for each variant and size, and the
// see-through variant against the blend limit for the pixels it covers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "engine/base/Heap.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Both sides draw into this size, and placements use it as their coordinate range; the whole frame
// is 621 × 1104 = 685,584 pixels.
constexpr int kWidth = 621;
constexpr int kHeight = 1104;

// Only the difference between two readings is used. With several threads drawing at once it can
// exceed the elapsed time: 8 threads busy for 5 ms add up to 40 ms.
double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// --- pictures ----------------------------------------------------------------------------

// Premultiplied RGBA, top row first.
struct Picture {
  // Doubles as the file name under which pictureFolder saves the picture and by which the engine's
  // sprites find it.
  std::string name;
  int width = 0;
  int height = 0;
  // Exactly width * height * 4 bytes with no padding between rows; the pitch given to SDL relies
  // on that.
  std::vector<uint8_t> rgba;
};

// `alpha` gives each texel's opacity (0..1); the colour is a pattern of `tint`.
template <class Alpha>
Picture paint(const std::string& name, int w, int h, uint8_t tint, Alpha alpha) {
  // The value-initialised bytes are all overwritten below; a full-frame picture takes 621 * 1104 *
  // 4 = 2,742,336 of them.
  Picture p{name, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h) * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The clamp lets `alpha` return a plain distance to an edge: anything past 1 is fully
      // opaque, anything negative fully clear, and only the last texel in between is soft.
      float a = std::clamp(alpha(x, y), 0.0f, 1.0f);
      uint8_t* t = &p.rgba[static_cast<size_t>(y * w + x) * 4];
      // Colour is multiplied by opacity here, so no channel exceeds the alpha stored with it. For
      // x = 10, tint = 40, a = 0.5: (40 + 40) % 256 = 80 becomes 40, beside an alpha of 127.
      t[0] = static_cast<uint8_t>(static_cast<float>((x * 4 + tint) % 256) * a);
      t[1] = static_cast<uint8_t>(static_cast<float>((y * 4 + tint * 3) % 256) * a);
      t[2] = static_cast<uint8_t>(static_cast<float>(tint) * a);
      t[3] = static_cast<uint8_t>(255 * a);
    }
  return p;
}

// Signed distance from the circle's edge in texels, positive inside, shifted by half a texel to
// make a soft rim one texel wide. With size 64 and margin 0, texel (63, 31) lies 31.504 from the
// centre and gives 0.996, while corner (0, 0) gives about -12, which paint clamps to clear.
float disc(int x, int y, int size, float margin) {
  float r = static_cast<float>(size) / 2;
  // The added 0.5 measures from the texel's centre, which keeps the disc symmetrical in a picture
  // of even size.
  float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
  return r - margin - d + 0.5f;
}

// With a margin of 0 the circle reaches the sides of the picture, so only the corners are clear.
Picture roundPicture(const std::string& name, int size, uint8_t tint) {
  return paint(name, size, size, tint, [size](int x, int y) { return disc(x, y, size, 0); });
}

Picture opaqueSquare(const std::string& name, int size, uint8_t tint) {
  return paint(name, size, size, tint, [](int, int) { return 1.0f; });
}

Picture halfSeeThrough(const std::string& name, int size, uint8_t tint) {
  return paint(name, size, size, tint, [](int, int) { return 0.5f; });
}

// A tray: opaque, with rounded corners.
Picture tray(const std::string& name) {
  // Each texel is measured from the nearest point of an inner rectangle inset by 24. In the middle
  // that distance is 0 and the result 24.5 clamps to opaque; at corner (0, 0) it is 33.9, giving
  // -9.4, which is clear.
  return paint(name, 600, 250, 90, [](int x, int y) {
    float cx = std::clamp(static_cast<float>(x), 24.0f, 576.0f);
    float cy = std::clamp(static_cast<float>(y), 24.0f, 226.0f);
    return 24.5f - std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
  });
}

// --- scenes ------------------------------------------------------------------------------

struct Placement {
  // Index into Setup::pictures, so the order in which setup adds pictures matters.
  int picture;
  // x and y are the sprite's centre in frame pixels with y pointing up; angle is in degrees,
  // clockwise, and spin is the degrees added each frame.
  float x, y, scale, angle, spin;
};

struct Setup {
  std::vector<Picture> pictures;
  std::vector<Placement> sprites;
  double coveredPixels = 0;  // sum of the sprites' areas (see-through variant)
};

// registerAll casts 0 to 3 to this type and reads kVariantNames at the same index, so the two must
// keep the same order.
enum class Variant { Stack, Four, SeeThrough, Game };

std::vector<Placement> scattered(int count, int pictures, int firstPicture, float minScale,
                                 float maxScale, unsigned seed) {
  // The seed is a fixed argument, so each contender, and RaceReporter when it works out the blend
  // limit, gets identical placements within one build.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), scale(minScale, maxScale),
      angle(0, 360), spin(-3, 3);
  std::vector<Placement> out(static_cast<size_t>(count));
  // Pictures are taken in turn, so with more than one, neighbours in drawing order never share a
  // texture: i = 40 of 36 pictures starting at 6 gives 6 + 4 = 10. The braces evaluate left to
  // right, which fixes the order of the random draws. `pictures` must not be 0.
  for (int i = 0; i < count; ++i)
    out[static_cast<size_t>(i)] = {firstPicture + i % pictures, x(random), y(random),
                                   scale(random), angle(random), spin(random)};
  return out;
}

// How many frame pixels a sprite covers: its turned rectangle cut to the frame.
double onScreenArea(const std::vector<Picture>& pictures, const Placement& p) {
  const Picture& picture = pictures[static_cast<size_t>(p.picture)];
  // Half extents, because the rectangle turns about its centre.
  double hw = picture.width * p.scale / 2.0, hh = picture.height * p.scale / 2.0;
  double a = p.angle * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  std::vector<std::pair<double, double>> poly;
  // The corners go round the rectangle in order; the clipping and the area sum both treat
  // neighbours in the list as edges.
  for (auto [x, y] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}})
    poly.push_back({p.x + x * c + y * s, p.y - x * s + y * c});
  // Keeps the part of the polygon where nx * x + ny * y <= limit. Each pass walks the edges once
  // and may add or drop corners; an empty polygon stays empty.
  auto clip = [&](double nx, double ny, double limit) {
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      auto [ax, ay] = poly[i];
      auto [bx, by] = poly[(i + 1) % poly.size()];
      // Signed distances of the edge's two ends from the clipping line, negative on the side that
      // is kept.
      double da = nx * ax + ny * ay - limit, db = nx * bx + ny * by - limit;
      if (da <= 0) out.push_back({ax, ay});
      // A crossing is added only when the ends lie strictly on opposite sides, so a corner exactly
      // on the line is not added twice. Clipping at x = 0 an edge from x = -10 to x = 30: da = 10,
      // db = -30, the fraction is 10 / 40, and the new point has x = 0.
      if ((da < 0 && db > 0) || (da > 0 && db < 0))
        out.push_back({ax + (bx - ax) * da / (da - db), ay + (by - ay) * da / (da - db)});
    }
    // Replaced only after the loop, which still reads the old corners.
    poly = out;
  };
  // Left, right, bottom and top in turn, each cutting what the one before left over.
  clip(-1, 0, 0);
  clip(1, 0, kWidth);
  clip(0, -1, 0);
  clip(0, 1, kHeight);
  // The shoelace sum gives twice the signed area; fabs drops the sign, so the direction of the
  // corners does not matter. An unturned 64 × 64 sprite wholly in the frame gives 4096, one
  // centred on the left edge 2048, and one fully outside 0.
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    auto [ax, ay] = poly[i];
    auto [bx, by] = poly[(i + 1) % poly.size()];
    twice += ax * by - bx * ay;
  }
  return std::fabs(twice) / 2;
}

// Builds the same scene for the same arguments, so the contenders can each call it for themselves.
// Sprites are drawn in the order they are added here.
Setup setup(Variant variant, int count) {
  Setup s;
  switch (variant) {
    case Variant::Stack:
      s.pictures.push_back(roundPicture("round.png", 64, 0));
      s.sprites = scattered(count, 1, 0, 0.25f, 1.0f, 7);
      break;
    // The tints are 40, 100, 160 and 220, which stay within a byte.
    case Variant::Four:
      for (int i = 0; i < 4; ++i)
        s.pictures.push_back(opaqueSquare("opaque" + std::to_string(i) + ".png", 64,
                                          static_cast<uint8_t>(40 + 60 * i)));
      s.sprites = scattered(count, 4, 0, 0.25f, 1.0f, 7);
      break;
    case Variant::SeeThrough:
      for (int i = 0; i < 4; ++i)
        s.pictures.push_back(halfSeeThrough("half" + std::to_string(i) + ".png", 64,
                                            static_cast<uint8_t>(40 + 60 * i)));
      // Same seed, scales and picture count as Four, so the two variants place their sprites
      // identically and differ only in opacity.
      s.sprites = scattered(count, 4, 0, 0.25f, 1.0f, 7);
      break;
    case Variant::Game: {
      // Picture indices used below follow from this order: 0 background, 1 tray, 2 to 5 buttons, 6
      // to 41 stickers.
      s.pictures.push_back(paint("background.png", kWidth, kHeight, 200, [](int, int) { return 1.0f; }));
      s.pictures.push_back(tray("tray.png"));
      for (int i = 0; i < 4; ++i)
        s.pictures.push_back(roundPicture("button" + std::to_string(i) + ".png", 110,
                                          static_cast<uint8_t>(30 + 50 * i)));
      for (int i = 0; i < 36; ++i)
        s.pictures.push_back(roundPicture("sticker" + std::to_string(i) + ".png", 100,
                                          static_cast<uint8_t>(7 * i)));
      // The background goes in first so that everything else lies over it. A spin of 0 keeps the
      // background, trays and buttons still.
      s.sprites.push_back({0, kWidth / 2.0f, kHeight / 2.0f, 1, 0, 0});
      s.sprites.push_back({1, kWidth / 2.0f, 300, 1, 0, 0});
      s.sprites.push_back({1, kWidth / 2.0f, 800, 1, 0, 0});
      std::mt19937 random(11);
      // The margin of 60 is more than half a button (55), so every button lies wholly inside the
      // frame.
      std::uniform_real_distribution<float> x(60, kWidth - 60), y(60, kHeight - 60);
      for (int i = 0; i < 50; ++i) s.sprites.push_back({2 + i % 4, x(random), y(random), 1, 0, 0});
      // `count` is the number of stickers alone: 200 of them make a scene of 1 + 2 + 50 + 200 =
      // 253 sprites.
      for (const Placement& p : scattered(count, 36, 6, 0.4f, 1.2f, 13)) s.sprites.push_back(p);
      break;
    }
  }
  // Measured once, at the starting angles, and summed with overlaps counted again for each sprite,
  // since blending pays for every layer.
  for (const Placement& p : s.sprites) s.coveredPixels += onScreenArea(s.pictures, p);
  return s;
}

// Saves the pictures as PNG files, because the engine's sprites are created by file name. The
// caller hands the returned path back to removeFolder.
std::string pictureFolder(const Setup& s) {
  // mkdtemp writes the unique name over the Xs in place, so this has to be a writable array.
  char pattern[] = "/tmp/lolly-sprite-bench-XXXXXX";
  std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
  for (const Picture& p : s.pictures) {
    engine::Image image;
    image.assign(p.width, p.height, p.rgba);
    image.savePng(dir + "/" + p.name);
  }
  return dir;
}

// The files go first, since rmdir removes only an empty folder.
void removeFolder(const std::string& dir, const Setup& s) {
  for (const Picture& p : s.pictures) std::remove((dir + "/" + p.name).c_str());
  rmdir(dir.c_str());
}

// --- our renderer ------------------------------------------------------------------------

void engineSprites(benchmark::State& state, Variant variant, bool culling) {
  // `s` is this run's own copy; the loop below changes its angles.
  Setup s = setup(variant, static_cast<int>(state.range(0)));
  std::string folder = pictureFolder(s);
  {
    // The driver lives in an inner block so that it is gone before the picture files are deleted.
    engine::HeadlessDriver::Options options;
    options.render = true;
    options.designSize = {kWidth, kHeight};
    engine::HeadlessDriver driver(options);
    if (!driver.graphics()) {
      state.SkipWithError("no headless GL");
      return;
    }
    // Set before any sprite is created, as the sprites below name their pictures without a folder.
    engine::FileUtils::getInstance().setDataRoot(folder);
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> nodes;
    for (const Placement& p : s.sprites) {
      engine::Sprite* sprite = engine::Sprite::create(s.pictures[static_cast<size_t>(p.picture)].name);
      sprite->setPosition(p.x, p.y);
      sprite->setScale(p.scale);
      sprite->setRotation(p.angle);
      scene->addChild(sprite);
      // nodes[i] belongs to s.sprites[i]; the timed loop pairs them by index.
      nodes.push_back(sprite);
    }
    driver.runScene(scene);
    engine::GLRenderer& renderer = driver.graphics()->renderer();
    // True for the "engine" entries and false for "engine_drawing_all", which are otherwise the
    // same.
    renderer.setOcclusionCulling(culling);
    // Every frame drawn whole, as SDL2's renderers draw theirs.
    renderer.setPartialRedraw(false);
    // Two frames pass before the clock is read, so what the first ones cost extra stays out of the
    // figures.
    driver.advanceFrames(2);
    double cpuStart = processCpuMs();
    for (auto _ : state) {
      for (size_t i = 0; i < nodes.size(); ++i) {
        s.sprites[i].angle += s.sprites[i].spin;
        // Sprites without spin are left untouched, so in the game variant the first 53 nodes never
        // get a new rotation.
        if (s.sprites[i].spin != 0) nodes[i]->setRotation(s.sprites[i].angle);
      }
      driver.advanceFrames(1);
      renderer.finish();
    }
    // kAvgIterations divides by the number of frames: 500 ms of CPU time over 100 frames is
    // reported as 5.
    state.counters["cpu_ms"] =
        benchmark::Counter(processCpuMs() - cpuStart, benchmark::Counter::kAvgIterations);
    // Read once after the loop and not averaged, unlike cpu_ms.
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.counters["culled"] = static_cast<double>(renderer.getCulledQuads());
  }
  removeFolder(folder, s);
}

// --- SDL2 --------------------------------------------------------------------------------

// SDL's renderer into a 621 × 1104 target; `driverName` is "software" or "opengles2".
void sdlSprites(benchmark::State& state, Variant variant, const char* driverName) {
  Setup s = setup(variant, static_cast<int>(state.range(0)));
  bool software = std::string(driverName) == "software";
  // Hints come before the renderer and textures, because SDL reads them when it creates those.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (software) {
    // On a little-endian machine this format is stored as R, G, B, A bytes, the layout paint
    // produces.
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    // The software renderer draws straight into the surface, so it needs neither a window nor the
    // video subsystem.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    // Asks for an EGL context on X11, and has to be set before the window is made.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driverName);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      // Stays hidden: the renderer needs a window to be created, but the sprites go to the target
      // texture.
      window = SDL_CreateWindow("sprite bench", 0, 0, kWidth, kHeight,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
  }
  SDL_RendererInfo info{};
  // Used on both the failing and the normal way out, hence the null checks. The renderer goes
  // before the window or surface it draws on.
  auto release = [&] {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (!software) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  };
  // SDL may fall back to another driver than the one hinted at; comparing the name keeps such a
  // run from being listed under the wrong contender.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string(info.name) != driverName) {
    // The message is taken before release, whose own SDL calls could change it.
    state.SkipWithError((std::string("SDL renderer unavailable: ") + SDL_GetError()).c_str());
    release();
    return;
  }
  // Null for software, where the surface is already a frame of the right size.
  SDL_Texture* target = software ? nullptr
                                 : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                                     SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (target) SDL_SetRenderTarget(renderer, target);
  // Premultiplied "over" where the back end can blend so; else SDL's own blending of straight
  // alpha, which looks the same.
  SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  std::vector<SDL_Texture*> textures;
  for (const Picture& p : s.pictures) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    // A copy, since unpremultiply changes the bytes in place and is needed only where the custom
    // blend mode is refused. There a stored colour of 40 at alpha 127 goes back to about 80.
    std::vector<uint8_t> pixels = p.rgba;
    if (SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
      engine::Image::unpremultiply(pixels);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The pitch is in bytes: a row of the 621-pixel background is 2484.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), p.width * 4);
    // Kept in the order of s.pictures, so a Placement's picture index also finds its texture.
    textures.push_back(texture);
  }
  uint32_t probe = 0;
  SDL_Rect one{0, 0, 1, 1};
  double cpuStart = processCpuMs();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (Placement& p : s.sprites) {
      // Turned before drawing, as in engineSprites, so both contenders show the same angles in the
      // same iteration.
      p.angle += p.spin;
      const Picture& picture = s.pictures[static_cast<size_t>(p.picture)];
      float w = static_cast<float>(picture.width) * p.scale;
      float h = static_cast<float>(picture.height) * p.scale;
      // SDL wants the top left corner with y pointing down, while a placement holds the centre
      // with y up. A tray 250 high at y = 300 starts at 1104 - 300 - 125 = 679.
      SDL_FRect dst{p.x - w / 2, static_cast<float>(kHeight) - p.y - h / 2, w, h};
      // The null source takes the whole picture and the null centre turns it about the middle of
      // `dst`.
      SDL_RenderCopyExF(renderer, textures[static_cast<size_t>(p.picture)], nullptr, &dst,
                        p.angle, nullptr, SDL_FLIP_NONE);
    }
    // Reading a pixel waits for the frame to be drawn.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &probe, 4);
  }
  state.counters["cpu_ms"] =
      benchmark::Counter(processCpuMs() - cpuStart, benchmark::Counter::kAvgIterations);
  // Counts as a use of the pixel read back, so the compiler cannot treat it as unused.
  benchmark::DoNotOptimize(probe);
  // Textures go before release, since destroying the renderer frees its textures too.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  if (target) SDL_DestroyTexture(target);
  release();
}

// --- the rasteriser's limits -------------------------------------------------------------

// `layers` full-screen pictures a frame: the first opaque, the others half see-through.
void fullScreenLayers(benchmark::State& state) {
  int layers = static_cast<int>(state.range(0));
  std::unique_ptr<engine::HeadlessGraphics> graphics =
      engine::HeadlessGraphics::create(kWidth, kHeight);
  if (!graphics) {
    state.SkipWithError("no headless GL");
    return;
  }
  engine::GLRenderer& renderer = graphics->renderer();
  renderer.setPartialRedraw(false);
  Picture opaque = paint("o", kWidth, kHeight, 90, [](int, int) { return 1.0f; });
  Picture half = paint("h", kWidth, kHeight, 150, [](int, int) { return 0.5f; });
  // Both textures are declared after `graphics`, so they are released before it when the function
  // ends.
  engine::RefPtr<engine::Texture2D> back(
      engine::Texture2D::createWithPixels("opaque", kWidth, kHeight, opaque.rgba));
  engine::RefPtr<engine::Texture2D> over(
      engine::Texture2D::createWithPixels("half", kWidth, kHeight, half.rgba));
  engine::Color4B white{255, 255, 255, 255};
  // Half a pixel off the grid, so that it is filtered as a moving sprite would be.
  auto quad = [&](float dx) {
    // Corners run bottom left, bottom right, top left, top right. The bottom has texture v = 1
    // because the pixel rows start at the top.
    return engine::Quad{{{dx, 0}, {0, 1}, white},
                        {{kWidth + dx, 0}, {1, 1}, white},
                        {{dx, kHeight}, {0, 0}, white},
                        {{kWidth + dx, kHeight}, {1, 0}, white}};
  };
  double cpuStart = processCpuMs();
  for (auto _ : state) {
    renderer.beginFrame();
    renderer.drawQuad(back.get(), quad(0));
    // One layer means the opaque picture alone; five means four see-through ones over it, the 4
    // that Finalize divides by.
    for (int i = 1; i < layers; ++i) renderer.drawQuad(over.get(), quad(0.5f));
    renderer.endFrame();
    renderer.finish();
  }
  state.counters["cpu_ms"] =
      benchmark::Counter(processCpuMs() - cpuStart, benchmark::Counter::kAvgIterations);
}

// Indexed by Variant's value. The names become part of the benchmark names, and RaceReporter looks
// for "seethrough/" in its keys.
const char* const kVariantNames[] = {"stack", "four", "seethrough", "game"};

// Milliseconds matter beyond the table, since RaceReporter prints the adjusted times as ms. The
// real-time and minimum-time settings add parts to the end of each benchmark name.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

// The game's frame also as a game has it: 200 stickers.
void gameSizes(benchmark::internal::Benchmark* b) {
  // Arguments add up, so the game runs at 200, 1,000, 10,000 and 50,000.
  b->Arg(200);
  sizes(b);
}

// Names take the form contender/variant, to which the library adds the size. RaceReporter depends
// on that form, on "engine" for ours and on the prefix "sdl" for the rivals.
void registerAll() {
  for (int v = 0; v < 4; ++v) {
    auto variant = static_cast<Variant>(v);
    std::string name = kVariantNames[v];
    auto* counts = variant == Variant::Game ? gameSizes : sizes;
    // `variant` is captured by value because the benchmark runs long after this loop has ended.
    benchmark::RegisterBenchmark(("engine/" + name).c_str(), [variant](benchmark::State& st) {
      engineSprites(st, variant, true);
    })->Apply(counts);
    benchmark::RegisterBenchmark(("engine_drawing_all/" + name).c_str(),
                                 [variant](benchmark::State& st) {
                                   engineSprites(st, variant, false);
                                 })
        ->Apply(counts);
    benchmark::RegisterBenchmark(("sdl_software/" + name).c_str(), [variant](benchmark::State& st) {
      sdlSprites(st, variant, "software");
    })->Apply(counts);
    benchmark::RegisterBenchmark(("sdl_opengles2/" + name).c_str(),
                                 [variant](benchmark::State& st) {
                                   sdlSprites(st, variant, "opengles2");
                                 })
        ->Apply(counts);
  }
  benchmark::RegisterBenchmark("limit/full_screen_layers", fullScreenLayers)
      ->Arg(1)
      ->Arg(5)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0);
}

// After the table: each variant and size, ours against SDL's quicker back end; the see-through
// variant against what blending its pixels costs at the rasteriser's limit.
class RaceReporter : public benchmark::ConsoleReporter {
 public:
  // Called as results come in, so times are only gathered here and compared in Finalize.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A contender that was skipped leaves no time, and so drops out of the comparison.
      if (run.error_occurred || run.iterations == 0) continue;
      // "contender/variant/size/..."
      std::string name = run.benchmark_name();
      std::vector<std::string> parts;
      // Splits at each slash: "engine/stack/1000/min_time:1.000/real_time" gives "engine",
      // "stack", "1000" and the settings, which are ignored. With no slash left, `end` becomes the
      // name's length and the next step ends the loop.
      for (size_t at = 0, end; at <= name.size(); at = end + 1) {
        end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        parts.push_back(name.substr(at, end - at));
      }
      if (parts.size() < 3) continue;
      // The example is stored under "stack/1000", then "engine". A later result with the same name
      // replaces the earlier one.
      times_[parts[1] + "/" + parts[2]][parts[0]] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double opaqueLayer = lookup("full_screen_layers/1", "limit");
    // Five layers less one leaves four see-through ones: 9 ms against 1 ms makes 2 ms each. If
    // either run is absent its time is 0, and no limit is printed.
    double fiveLayers = lookup("full_screen_layers/5", "limit");
    // Milliseconds one full-screen see-through layer costs over the opaque one.
    double perLayer = fiveLayers > 0 && opaqueLayer > 0 ? (fiveLayers - opaqueLayer) / 4 : 0;
    // Keys sort as text, so "game/200" comes after "game/10000".
    for (const auto& [key, byContender] : times_) {
      auto ours = byContender.find("engine");
      if (ours == byContender.end()) continue;
      double best = 0;
      std::string bestName;
      // rfind from position 0 tests for a prefix, and a best of 0 means none has been found yet.
      for (const auto& [contender, ms] : byContender)
        if (contender.rfind("sdl", 0) == 0 && (best == 0 || ms < best)) best = ms, bestName = contender;
      std::printf("race %s engine_ms=%.2f", key.c_str(), ours->second);
      // A ratio above 1 means ours is quicker: 10 ms for SDL against 4 ms gives 2.50.
      if (best > 0)
        std::printf(" sdl_best=%s sdl_ms=%.2f ratio=%.2f", bestName.c_str(), best,
                    best / ours->second);
      if (key.rfind("seethrough/", 0) == 0 && perLayer > 0) {
        int count = std::stoi(key.substr(key.find('/') + 1));
        // Building the scene again gives the same sprites as the timed run, so its covered area
        // applies.
        Setup s = setup(Variant::SeeThrough, count);
        // The frame's base cost plus one see-through layer for every full screen covered. With 1
        // ms opaque, 2 ms a layer and 1,371,168 pixels covered, two screens' worth, the limit is 5
        // ms.
        double atLimit = opaqueLayer + perLayer * s.coveredPixels / (kWidth * kHeight);
        std::printf(" blend_limit_ms=%.2f over_limit=%.2f", atLimit, ours->second / atLimit);
      }
      std::printf("\n");
    }
    if (perLayer > 0)
      std::printf("limit opaque_full_screen_ms=%.2f see_through_layer_ms=%.2f\n", opaqueLayer,
                  perLayer);
  }

 private:
  // Returns 0 for a time that is absent, without adding an entry to the map.
  double lookup(const std::string& key, const std::string& contender) const {
    auto it = times_.find(key);
    if (it == times_.end()) return 0;
    auto c = it->second.find(contender);
    return c == it->second.end() ? 0 : c->second;
  }
  // "variant/size" to contender to milliseconds per frame.
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // As the game does at start; it serves both renderers.
  engine::raiseHeapTrimThreshold();
  // Initialize takes the library's own flags out of argv before anything is registered or run.
  benchmark::Initialize(&argc, argv);
  registerAll();
  RaceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
