// Quads hidden behind opaque quads drawn later are left out, and the frame stays exactly what
// drawing everything in order gives.
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PictureShape.h"  // the renderer's own, through the test's include path
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

// --- what a picture covers ---------------------------------------------------------------

struct Alphas {
  int width, height;
  std::function<uint8_t(int x, int y)> alpha;
};

std::vector<uint8_t> premultipliedWhite(const Alphas& a) {
  std::vector<uint8_t> rgba(static_cast<size_t>(a.width * a.height) * 4);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint8_t v = a.alpha(x, y);
      for (int c = 0; c < 4; ++c) rgba[static_cast<size_t>((y * a.width + x) * 4 + c)] = v;
    }
  return rgba;
}

bool inside(const ConvexPolygon& polygon, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % polygon.size()];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross > 1e-6f;
    anyNegative |= cross < -1e-6f;
  }
  return !(anyPositive && anyNegative);
}

// The renderer fills rows between a polygon's leftmost and rightmost edge: it must be convex.
bool convex(const ConvexPolygon& polygon) {
  bool anyPositive = false, anyNegative = false;
  size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
    float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    anyPositive |= turn > 1e-7f;
    anyNegative |= turn < -1e-7f;
  }
  return !(anyPositive && anyNegative);
}

float area(const ConvexPolygon& polygon) {
  float twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

uint8_t on(bool opaque) { return opaque ? 255 : 0; }

uint8_t roundSoft(int x, int y) {
  float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
  return static_cast<uint8_t>(255 * std::clamp(32 - d, 0.0f, 1.0f));
}

enum class Found { Yes, No, Either };

struct ShapeCase {
  const char* name;
  Alphas picture;
  Found opaque;
  bool hasContent;
  // The least share of the picture the opaque polygon must cover, when it has one.
  float leastOpaqueShare;
};

TEST(PictureShapeTest, OpaquePartHasOnlyOpaqueTexelsUnderItAndContentHoldsEveryVisibleTexel) {
  const std::vector<ShapeCase> cases = {
      {"opaque", {16, 8, [](int, int) { return uint8_t{255}; }}, Found::Yes, true, 1.0f},
      {"round, soft edge", {64, 64, roundSoft}, Found::Yes, true, 0.6f},
      {"transparent", {8, 8, [](int, int) { return uint8_t{0}; }}, Found::No, false, 0},
      {"one texel wide", {32, 32, [](int x, int) { return on(x == 16); }}, Found::No, true, 0},
      {"left half", {40, 20, [](int x, int) { return on(x < 20); }}, Found::Yes, true, 0.3f},
      {"half see-through", {16, 16, [](int, int) { return uint8_t{128}; }}, Found::No, true, 0},
      // Its arms reach far but the corners between them are close: the polygon must be pulled in
      // exactly as far as filtering reads.
      {"plus sign",
       {48, 48,
        [](int x, int y) {
          return on(std::fabs(static_cast<float>(x) - 23.5f) < 8 ||
                    std::fabs(static_cast<float>(y) - 23.5f) < 8);
        }},
       Found::Yes,
       true,
       0.12f},
      // The same with the inner corner on one side only, each side in turn.
      {"L", {48, 48, [](int x, int y) { return on(x < 16 || y >= 32); }}, Found::Yes, true, 0.015f},
      {"mirrored L",
       {48, 48, [](int x, int y) { return on(x >= 32 || y < 16); }},
       Found::Yes,
       true,
       0.015f},
      // Opaque, but not around any convex middle worth testing against: either answer is sound.
      {"ring",
       {48, 48,
        [](int x, int y) {
          float d = std::hypot(static_cast<float>(x) - 23.5f, static_cast<float>(y) - 23.5f);
          return on(d > 10 && d < 23);
        }},
       Found::Either,
       true,
       0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Alphas& a = c.picture;
    std::vector<uint8_t> rgba = premultipliedWhite(a);
    PictureShape shape = PictureShape::analyse(a.width, a.height, rgba.data());
    auto w = static_cast<float>(a.width);
    auto h = static_cast<float>(a.height);
    EXPECT_EQ(!shape.content().empty(), c.hasContent);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.alpha(x, y) > 0) {
          Vec2 centre{(static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h};
          ASSERT_TRUE(inside(shape.content(), centre)) << x << "," << y;
        }
    if (c.opaque != Found::Either) {
      EXPECT_EQ(!shape.opaque().empty(), c.opaque == Found::Yes);
    }
    if (shape.opaque().empty()) continue;
    EXPECT_TRUE(convex(shape.opaque()));
    EXPECT_TRUE(convex(shape.content()));
    EXPECT_GE(area(shape.opaque()), c.leastOpaqueShare * 0.999f);
    // Every point of it, sampled on a fine grid, filters only opaque texels.
    for (float v = 0; v <= 1; v += 1 / (4 * h))
      for (float u = 0; u <= 1; u += 1 / (4 * w)) {
        if (!inside(shape.opaque(), {u, v})) continue;
        int x0 = std::clamp(static_cast<int>(std::floor(u * w - 0.5f)), 0, a.width - 1);
        int y0 = std::clamp(static_cast<int>(std::floor(v * h - 0.5f)), 0, a.height - 1);
        int x1 = std::min(x0 + 1, a.width - 1);
        int y1 = std::min(y0 + 1, a.height - 1);
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
          ASSERT_EQ(a.alpha(x, y), 255) << "u=" << u << " v=" << v;
      }
  }
}

// --- the renderer ------------------------------------------------------------------------

class OcclusionTest : public PixelTest {
 protected:
  std::string round() {
    return picture("round.png", 64, 64, [](int x, int y) {
      return Rgba{255, x * 4, y * 4, roundSoft(x, y)};
    });
  }
  std::string quadrants() {
    return picture("quadrants.png", 40, 20, [](int x, int y) {
      if (y < 10) return x < 20 ? kRed : kGreen;
      return x < 20 ? kBlue : kWhite;
    });
  }
};

// The frame with culling on and then off: returns how many quads were culled in the first.
size_t drawBothWays(HeadlessDriver& driver, std::vector<uint8_t>& culled,
                    std::vector<uint8_t>& whole) {
  GLRenderer& renderer = driver.graphics()->renderer();
  renderer.setOcclusionCulling(true);
  driver.advanceFrames(1);
  size_t count = renderer.getCulledQuads();
  EXPECT_TRUE(driver.graphics()->readPixels(culled));
  renderer.setOcclusionCulling(false);
  driver.advanceFrames(1);
  EXPECT_EQ(renderer.getCulledQuads(), 0u);
  EXPECT_TRUE(driver.graphics()->readPixels(whole));
  renderer.setOcclusionCulling(true);
  return count;
}

TEST_F(OcclusionTest, APileDrawsTheSameWithAndWithoutCulling) {
  std::string ball = round();
  std::string squares = quadrants();
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(50, 570), y(50, 1050), scale(0.3f, 2.5f), angle(0, 360),
      chance(0, 1);
  Scene* scene = Scene::create();
  // Runs of one picture, so that each run is one batch (the first big enough to be culled in
  // strips side by side); mixed in are tints, see-through and flipped sprites and parts of a
  // picture.
  for (int run = 0; run < 4; ++run)
    for (int i = 0; i < (run == 0 ? 1500 : 240); ++i) {
      bool part = run % 2 == 1 && chance(random) < 0.5f;
      Sprite* s = run % 2 == 0 ? Sprite::create(ball)
                  : part       ? Sprite::create(squares, Rect(5, 2, 22, 14))
                               : Sprite::create(squares);
      s->setPosition(x(random), y(random));
      s->setScale(scale(random), scale(random));
      s->setRotation(angle(random));
      s->setFlippedX(chance(random) < 0.3f);
      s->setFlippedY(chance(random) < 0.3f);
      if (chance(random) < 0.2f) s->setColor({200, 120, 255});
      if (chance(random) < 0.15f) s->setOpacity(static_cast<uint8_t>(chance(random) * 254));
      scene->addChild(s);
    }
  driver_.runScene(scene);
  std::vector<uint8_t> culled, whole;
  size_t count = drawBothWays(driver_, culled, whole);
  EXPECT_GT(count, 800u);
  ASSERT_EQ(culled.size(), whole.size());
  size_t differing = 0;
  for (size_t i = 0; i < culled.size(); ++i) differing += culled[i] != whole[i];
  EXPECT_EQ(differing, 0u);
}

struct CoverCase {
  const char* name;
  // Both sprites show the round picture, or both the opaque, hard-edged one.
  bool hardEdged;
  // The front sprite, over a back one at (300, 502), scale 1 (its edges on whole cells of the
  // culling grid when it is the 40 × 20 picture).
  Vec2 front;
  float frontScale;
  uint8_t frontOpacity;
  bool underClip;
  size_t culled;
};

TEST_F(OcclusionTest, OnlyWhatIsWhollyBehindOpaquePixelsIsLeftOut) {
  const std::vector<CoverCase> cases = {
      {"covered by an opaque sprite", false, {300, 502}, 1.5f, 255, false, 1},
      {"behind one a shade see-through", false, {300, 502}, 1.5f, 254, false, 0},
      {"peeking out at the side", false, {320, 502}, 1.5f, 255, false, 0},
      {"same size: its soft rim shows", false, {300, 502}, 1.0f, 255, false, 0},
      {"under a clip", false, {300, 502}, 1.5f, 255, true, 0},
      {"hard edges, exactly over it", true, {300, 502}, 1.0f, 255, false, 1},
      {"hard edges, two pixels short", true, {302, 502}, 1.0f, 255, false, 0},
  };
  std::string ball = round();
  std::string block = quadrants();
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    Scene* scene = Scene::create();
    Node* parent = scene;
    if (c.underClip) {
      DrawNode* stencil = DrawNode::create();
      stencil->drawSolidRect({0, 0}, {621, 1104}, {1, 1, 1, 1});
      ClippingNode* clip = ClippingNode::create(stencil);
      scene->addChild(clip);
      parent = clip;
    }
    const std::string& file = c.hardEdged ? block : ball;
    Sprite* back = Sprite::create(file);
    back->setPosition(300, 502);
    back->setColor({0, 255, 0});
    parent->addChild(back);
    Sprite* front = Sprite::create(file);
    front->setPosition(c.front);
    front->setScale(c.frontScale);
    front->setOpacity(c.frontOpacity);
    parent->addChild(front);
    driver.runScene(scene);
    std::vector<uint8_t> culled, whole;
    EXPECT_EQ(drawBothWays(driver, culled, whole), c.culled);
    EXPECT_EQ(culled, whole);
  }
}

}  // namespace
