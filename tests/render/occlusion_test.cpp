// Quads hidden behind opaque quads drawn later are left out, and the frame stays exactly what
// drawing everything in order gives.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PictureCover.h"  // the renderer's own, through the test's include path
#include "PictureShape.h"
#include "engine/render/Renderer.h"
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

// A fan of soft rays from the middle, as a title's backdrop turns.
uint8_t fanOfRays(int x, int y) {
  float dx = static_cast<float>(x) + 0.5f - 128, dy = static_cast<float>(y) + 0.5f - 128;
  float r = std::hypot(dx, dy);
  float turn = std::atan2(dy, dx) / 6.2831853f * 18;
  bool onRay = turn - std::floor(turn) < 0.5f;
  // Never fainter than 60, so that a pixel left out or drawn twice shows anywhere on it.
  return onRay && r < 127 ? static_cast<uint8_t>(60 + 120 * (1 - r / 127)) : 0;
}

uint8_t signAtTheFoot(int x, int y) { return on(y >= 160 && x > 10 && x < 80); }

bool strictlyInside(const ConvexPolygon& polygon, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % polygon.size()];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross >= 0;
    anyNegative |= cross <= 0;
  }
  return !(anyPositive && anyNegative);
}

struct CoverShapeCase {
  const char* name;
  Alphas picture;
  bool hasCover;
  float mostShare;  // of the picture the pieces may cover together
};

TEST(PictureShapeTest, ACoverHoldsEveryPointAVisibleTexelColoursAndItsPiecesMeetOnlyAtCorners) {
  std::mt19937 random(5);
  std::vector<uint8_t> noise(128 * 128);
  for (uint8_t& texel : noise) texel = random() % 2 ? 255 : 0;
  const std::vector<CoverShapeCase> cases = {
      {"a fan of rays", {256, 256, fanOfRays}, true, 0.6f},
      {"a sign at the foot of a tall picture", {90, 200, signAtTheFoot}, true, 0.25f},
      {"two dots far apart",
       {200, 100, [](int x, int y) { return on((x < 6 || x > 193) && y > 40 && y < 46); }},
       true,
       0.02f},
      {"opaque", {16, 8, [](int, int) { return uint8_t{255}; }}, false, 0},
      {"round: most of its rectangle", {64, 64, roundSoft}, false, 0},
      {"transparent", {8, 8, [](int, int) { return uint8_t{0}; }}, false, 0},
      {"noise: too many pieces",
       {128, 128, [&](int x, int y) { return noise[static_cast<size_t>(y * 128 + x)]; }},
       false,
       0},
  };
  for (const CoverShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Alphas& a = c.picture;
    std::vector<uint8_t> rgba = premultipliedWhite(a);
    PictureShape shape = PictureShape::analyse(a.width, a.height, rgba.data());
    const std::vector<ConvexPolygon>& cover = shape.cover();
    ASSERT_EQ(!cover.empty(), c.hasCover);
    if (cover.empty()) continue;
    auto w = static_cast<float>(a.width);
    auto h = static_cast<float>(a.height);
    float share = 0;
    for (const ConvexPolygon& piece : cover) {
      EXPECT_TRUE(convex(piece));
      share += area(piece);
    }
    EXPECT_LE(share, c.mostShare);
    // Filtering lets a texel colour points up to a texel away from its middle.
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.alpha(x, y) == 0) continue;
        for (float oy : {-0.99f, 0.0f, 0.99f})
          for (float ox : {-0.99f, 0.0f, 0.99f}) {
            Vec2 p{std::clamp((static_cast<float>(x) + 0.5f + ox) / w, 0.0f, 1.0f),
                   std::clamp((static_cast<float>(y) + 0.5f + oy) / h, 0.0f, 1.0f)};
            bool held = std::any_of(cover.begin(), cover.end(),
                                    [&](const ConvexPolygon& piece) { return inside(piece, p); });
            ASSERT_TRUE(held) << "texel " << x << "," << y << " reaches " << p.x * w << ","
                              << p.y * h;
          }
      }
    // No point lies inside two pieces.
    for (float v = 0.3f / h; v < 1; v += 0.5f / h)
      for (float u = 0.3f / w; u < 1; u += 0.5f / w) {
        int holding = 0;
        for (const ConvexPolygon& piece : cover) holding += strictlyInside(piece, {u, v});
        ASSERT_LE(holding, 1) << u * w << "," << v * h;
      }
    // Where two pieces meet along a row, a corner of either on the other's edge is a corner of
    // both, so that no triangle's edge ends in the middle of another's.
    for (const ConvexPolygon& piece : cover)
      for (Vec2 corner : piece)
        for (const ConvexPolygon& other : cover) {
          if (&other == &piece) continue;
          for (size_t i = 0; i < other.size(); ++i) {
            Vec2 p = other[i], q = other[(i + 1) % other.size()];
            if (p.y != q.y || p.y != corner.y || corner.x <= std::min(p.x, q.x) ||
                corner.x >= std::max(p.x, q.x))
              continue;
            ADD_FAILURE() << "a corner at " << corner.x * w << "," << corner.y * h
                          << " lies inside another piece's edge";
          }
        }
  }
}

// Each piece is drawn as triangles that fill it once, and each of its edges (however many
// corners lie along it) is the edge of exactly one of them.
TEST(PictureShapeTest, APieceIsCutIntoTrianglesThatFillItOnceAlongAllItsEdges) {
  const std::vector<std::pair<const char*, ConvexPolygon>> cases = {
      {"a square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"corners along its rows", {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {4, 2}, {2, 2}, {1, 2}, {0, 2}}},
      {"a long wedge",
       {{10, 0}, {12, 0}, {13, 0.2f}, {14, 0.6f}, {15, 1.2f}, {11.2f, 60}, {10.8f, 60}}},
  };
  for (const auto& [name, polygon] : cases) {
    SCOPED_TRACE(name);
    std::vector<uint16_t> triangles = engine::triangulate(polygon);
    ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
    float filled = 0;
    std::map<std::pair<uint16_t, uint16_t>, int> edges;
    for (size_t t = 0; t < triangles.size(); t += 3) {
      float part =
          area({polygon[triangles[t]], polygon[triangles[t + 1]], polygon[triangles[t + 2]]});
      EXPECT_GT(part, 0);
      filled += part;
      for (int e = 0; e < 3; ++e) {
        uint16_t a = triangles[t + e], b = triangles[t + (e + 1) % 3];
        ++edges[{std::min(a, b), std::max(a, b)}];
      }
    }
    EXPECT_NEAR(filled, area(polygon), 1e-3f * area(polygon));
    for (uint16_t i = 0; i < polygon.size(); ++i) {
      auto j = static_cast<uint16_t>((i + 1) % polygon.size());
      EXPECT_EQ((edges[{std::min(i, j), std::max(i, j)}]), 1) << "edge " << i;
    }
  }
  EXPECT_TRUE(engine::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "no area";
  // A shipped cover with such a piece is not trusted: the picture is drawn whole.
  ConvexPolygon square{{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
  EXPECT_EQ(PictureShape::fromPolygons({}, square, {square}).cover().size(), 1u);
  EXPECT_TRUE(PictureShape::fromPolygons({}, square, {square, {{0, 0}, {0.5f, 0.5f}, {1, 1}}})
                  .cover()
                  .empty());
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
  // Opaque and as big as the frame; every texel differs from its neighbours, so that a texture
  // coordinate a little off shows.
  std::string backdrop() {
    return picture("backdrop.png", 621, 1104, [](int x, int y) {
      return Rgba{(x * 7 + y) % 256, (x + y * 3) % 256, (x ^ y) % 256, 255};
    });
  }
};

// The frame with culling on and then off: returns how many quads were culled in the first (and
// how many were cut into parts).
size_t drawBothWays(HeadlessDriver& driver, std::vector<uint8_t>& culled,
                    std::vector<uint8_t>& whole, size_t* cut = nullptr) {
  GLRenderer& renderer = driver.graphics()->renderer();
  renderer.setOcclusionCulling(true);
  driver.advanceFrames(1);
  size_t count = renderer.getCulledQuads();
  if (cut) *cut = renderer.getCutQuads();
  EXPECT_TRUE(driver.graphics()->readPixels(culled));
  renderer.setOcclusionCulling(false);
  driver.advanceFrames(1);
  EXPECT_EQ(renderer.getCulledQuads() + renderer.getCutQuads(), 0u);
  EXPECT_TRUE(driver.graphics()->readPixels(whole));
  renderer.setOcclusionCulling(true);
  return count;
}

struct PileCase {
  const char* name;
  float lowest, highest;
  size_t culled;
};

TEST_F(OcclusionTest, APileDrawsTheSameWithAndWithoutCulling) {
  std::string ball = round();
  std::string squares = quadrants();
  std::string back = backdrop();
  // Over the top third only, the strips culled side by side below it see nothing opaque before
  // they reach the backdrop.
  const std::vector<PileCase> cases = {
      {"over the whole frame", 50, 1050, 800},
      {"over the top third", 750, 1050, 1000},
  };
  for (const PileCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(50, 570), y(c.lowest, c.highest), scale(0.3f, 2.5f),
        angle(0, 360), chance(0, 1);
    Scene* scene = Scene::create();
    Sprite* under = Sprite::create(back);
    under->setPosition(310.5f, 552);
    scene->addChild(under);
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
    driver.runScene(scene);
    std::vector<uint8_t> culled, whole;
    size_t cut = 0;
    size_t count = drawBothWays(driver, culled, whole, &cut);
    EXPECT_GT(count, c.culled);
    EXPECT_EQ(cut, 1u);
    ASSERT_EQ(culled.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < culled.size(); ++i) differing += culled[i] != whole[i];
    EXPECT_EQ(differing, 0u);
  }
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
  // A flat shape drawn between the two puts the front sprite in a batch of its own.
  bool shapeBetween;
  size_t culled;
};

TEST_F(OcclusionTest, OnlyWhatIsWhollyBehindOpaquePixelsIsLeftOut) {
  const std::vector<CoverCase> cases = {
      {"covered by an opaque sprite", false, {300, 502}, 1.5f, 255, false, false, 1},
      {"behind one a shade see-through", false, {300, 502}, 1.5f, 254, false, false, 0},
      {"peeking out at the side", false, {320, 502}, 1.5f, 255, false, false, 0},
      {"same size: its soft rim shows", false, {300, 502}, 1.0f, 255, false, false, 0},
      {"under a clip", false, {300, 502}, 1.5f, 255, true, false, 0},
      {"hard edges, exactly over it", true, {300, 502}, 1.0f, 255, false, false, 1},
      {"hard edges, two pixels short", true, {302, 502}, 1.0f, 255, false, false, 0},
      {"covered from a later batch", false, {300, 502}, 1.5f, 255, false, true, 1},
      {"peeking out from under a later batch", false, {320, 502}, 1.5f, 255, false, true, 0},
      {"under a clip, from a later batch", false, {300, 502}, 1.5f, 255, true, true, 0},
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
    if (c.shapeBetween) {
      DrawNode* between = DrawNode::create();
      between->drawSolidRect({10, 10}, {40, 40}, {1, 0, 0, 1});
      parent->addChild(between);
    }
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

// Clips its children to a rectangle of its own coordinates drawn as one flat quad, as lists do.
class RectClip : public Node {
 public:
  static RectClip* create(Rect rect, bool inverted) {
    auto* node = new RectClip();
    node->init();
    node->autorelease();
    node->rect_ = rect;
    node->inverted_ = inverted;
    return node;
  }
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
    AffineTransform m = parentToWorld.concat(getNodeToParentTransform());
    Color4B white{255, 255, 255, 255};
    Quad quad{{m.apply(rect_.origin), {0, 1}, white},
              {m.apply({rect_.getMaxX(), rect_.getMinY()}), {1, 1}, white},
              {m.apply({rect_.getMinX(), rect_.getMaxY()}), {0, 0}, white},
              {m.apply({rect_.getMaxX(), rect_.getMaxY()}), {1, 0}, white}};
    renderer.pushClip(inverted_);
    renderer.drawQuad(nullptr, quad);
    renderer.beginClipContent();
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
  }

 private:
  Rect rect_;
  bool inverted_ = false;
};

// Opaque pictures drawn without blending, pictures lined up texel for pixel sampled nearest,
// mostly empty pictures drawn only where they have content (big ones over their covers'
// triangles) and rectangular clips through the scissor box instead of the stencil: each frame
// what the plain way draws, with the quicker paths taken where they apply (a clip through the
// scissor sends no stencil shape), but for a cover's rounding.
struct ShortcutCase {
  const char* name;
  Vec2 picture;    // where the opaque 100 × 60 picture's centre is
  float rotation;  // of the picture
  Rect clip;       // design units; empty: no clip
  float clipTurn;  // degrees the clip is turned by
  bool inverted;   // clip
  bool nested;     // a second clip inside, turned by 10 degrees
  int callsSaved;  // draw calls the quick way saves
};

TEST_F(OcclusionTest, QuickerPathsDrawTheSameAsThePlainOnes) {
  std::string block = picture("block.png", 100, 60, [](int x, int y) {
    return Rgba{(x * 5) % 256, (y * 9) % 256, (x * y) % 256, 255};
  });
  std::string ball = round();
  // A sign at the foot of a tall, otherwise empty picture.
  std::string sign = picture("sign.png", 90, 200, [](int x, int y) {
    return y >= 160 ? Rgba{200, x * 2, 90, y % 7 == 0 ? 128 : 255} : Rgba{0, 0, 0, 0};
  });
  const std::vector<ShortcutCase> cases = {
      {"lined up, no clip", {300, 500}, 0, {}, 0, false, false, 0},
      {"half a pixel off", {300.5f, 500}, 0, {}, 0, false, false, 0},
      {"turned", {300, 500}, 33, {}, 0, false, false, 0},
      {"clipped by a rectangle", {300, 500}, 0, {260, 470, 70, 45}, 0, false, false, 1},
      {"clip edges off the pixel grid",
       {300, 500},
       0,
       {260.3f, 470.7f, 70.1f, 45.9f},
       0,
       false,
       false,
       1},
      {"clip edges through pixel centres",
       {300, 500},
       0,
       {260.5f, 470, 70, 45},
       0,
       false,
       false,
       1},
      {"all four clip edges through pixel centres",
       {300, 500},
       0,
       {260.5f, 470.5f, 70, 45},
       0,
       false,
       false,
       1},
      {"a turned clip", {300, 500}, 0, {260, 470, 70, 45}, 20, false, false, 0},
      {"inverted clip", {300, 500}, 0, {260, 470, 70, 45}, 0, true, false, 0},
      {"a turned clip inside a rectangle", {300, 500}, 15, {250, 460, 90, 60}, 0, false, true, 1},
  };
  for (const ShortcutCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    Scene* scene = Scene::create();
    Node* parent = scene;
    if (c.clip.size.width > 0) {
      RectClip* clip = RectClip::create(c.clip, c.inverted);
      clip->setRotation(c.clipTurn);
      parent->addChild(clip);
      parent = clip;
    }
    if (c.nested) {
      RectClip* inner = RectClip::create({270, 480, 50, 30}, false);
      inner->setRotation(10);
      parent->addChild(inner);
      parent = inner;
    }
    Sprite* under = Sprite::create(ball);
    under->setPosition(c.picture + Vec2{30, 10});
    parent->addChild(under);
    Sprite* opaque = Sprite::create(block);
    opaque->setPosition(c.picture);
    opaque->setRotation(c.rotation);
    parent->addChild(opaque);
    Sprite* over = Sprite::create(ball);
    over->setPosition(c.picture - Vec2{20, 5});
    over->setOpacity(180);
    parent->addChild(over);
    for (float turn : {0.0f, 30.0f}) {
      Sprite* tall = Sprite::create(sign);
      tall->setPosition(c.picture + Vec2{turn, 60});
      tall->setRotation(turn);
      parent->addChild(tall);
    }
    driver.runScene(scene);
    GLRenderer& renderer = driver.graphics()->renderer();
    std::vector<uint8_t> quick, plain;
    drawBothWays(driver, quick, plain);
    EXPECT_LE(largestDifference(quick, plain), kCoverRounding);
    driver.advanceFrames(1);
    unsigned quickCalls = renderer.getDrawCalls();
    renderer.setOcclusionCulling(false);
    driver.advanceFrames(1);
    unsigned plainCalls = renderer.getDrawCalls();
    EXPECT_EQ(static_cast<int>(plainCalls) - static_cast<int>(quickCalls), c.callsSaved);
  }
}

// A big, mostly empty picture drawn over its cover's pieces, turned, scaled, flipped, tinted or
// reaching past the frame's edges, looks as drawn over its whole quad (but for rounding), with
// no pixel of a seam left out or drawn twice.
struct CoveredCase {
  const char* name;
  bool window;  // the striped window frame, else the fan of rays
  Vec2 at;
  float rotation;
  float scale;
  bool flipped;
  bool tinted;
  bool part;
  size_t covered;  // quads drawn over their covers
};

// How far the centre of pixel (x, y) of a frame `frameHeight` pixels high (rows from the top, as
// read back) lies from the outline of a node's content, in pixels of a frame drawn 1:1.
double distanceToOutline(const Node* node, int x, int y, int frameHeight) {
  Size size = node->getContentSize();
  const Vec2 corners[4] = {node->convertToWorldSpace({0, 0}),
                           node->convertToWorldSpace({size.width, 0}),
                           node->convertToWorldSpace({size.width, size.height}),
                           node->convertToWorldSpace({0, size.height})};
  double px = x + 0.5;
  double py = frameHeight - y - 0.5;
  double nearest = 1e9;
  for (int i = 0; i < 4; ++i) {
    double ax = corners[i].x, ay = corners[i].y;
    double bx = corners[(i + 1) % 4].x, by = corners[(i + 1) % 4].y;
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(px - ax - t * dx, py - ay - t * dy));
  }
  return nearest;
}

TEST_F(OcclusionTest, ABigMostlyEmptyPictureDrawnOverItsCoverLooksTheSame) {
  std::string fan = picture("fan.png", 256, 256, [](int x, int y) {
    uint8_t a = fanOfRays(x, y);
    return Rgba{a, a, a, a};
  });
  // Fine stripes round an empty middle, so that a texture coordinate a little off shows.
  std::string window = picture("window.png", 420, 360, [](int x, int y) {
    bool inside = std::abs(x - 210) + std::abs(y - 180) < 330;
    bool middle = x >= 60 && x < 360 && y >= 40 && y < 320;
    return inside && !middle ? Rgba{(x + y) % 6 < 3 ? 255 : 60, 140, 90, 255} : Rgba{0, 0, 0, 0};
  });
  const std::vector<CoveredCase> cases = {
      {"upright", false, {310.3f, 600.6f}, 0, 1, false, false, false, 1},
      {"turned a little", false, {310.3f, 600.6f}, 7.5f, 1.3f, false, false, false, 1},
      {"turned a lot, scaled up", false, {310.3f, 600.6f}, 133, 2.1f, false, false, false, 1},
      {"flipped and tinted", false, {310.3f, 600.6f}, 61, 1.7f, true, true, false, 1},
      {"past the frame's top", false, {300.2f, 1050.6f}, 20, 1.5f, false, false, false, 1},
      {"past a corner", false, {30.2f, 40.7f}, 75, 2, false, false, false, 1},
      {"a window frame past the frame's top", true, {310.5f, 949.4f}, 0, 1, false, false, false, 1},
      {"a window frame, turned, past the frame's side",
       true,
       {560.3f, 500.6f},
       10,
       1,
       false,
       false,
       false,
       1},
      {"only an empty corner on the frame", false, {-110, -110}, 0, 1, false, false, false, 1},
      {"wider than the frame", false, {310.3f, 600.6f}, 12, 3.1f, false, false, false, 1},
      {"a part of it: drawn whole", false, {310.3f, 600.6f}, 30, 1.8f, false, false, true, 0},
      {"too small to be worth it", false, {310.3f, 600.6f}, 45, 0.4f, false, false, false, 0},
  };
  for (const CoveredCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    Scene* scene = Scene::create();
    DrawNode* backdrop = DrawNode::create();
    backdrop->drawSolidRect({0, 0}, {621, 1104}, {0.1f, 0.3f, 0.6f, 1});
    scene->addChild(backdrop);
    const std::string& file = c.window ? window : fan;
    Sprite* sprite = c.part ? Sprite::create(file, Rect(20, 60, 200, 150)) : Sprite::create(file);
    sprite->setPosition(c.at);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scale);
    sprite->setFlippedX(c.flipped);
    if (c.tinted) sprite->setColor({255, 200, 90});
    scene->addChild(sprite);
    driver.runScene(scene);
    GLRenderer& renderer = driver.graphics()->renderer();
    std::vector<uint8_t> covered, whole;
    driver.advanceFrames(1);
    EXPECT_EQ(renderer.getCoveredQuads(), c.covered);
    ASSERT_TRUE(driver.graphics()->readPixels(covered));
    renderer.setOcclusionCulling(false);
    driver.advanceFrames(1);
    EXPECT_EQ(renderer.getCoveredQuads(), 0u);
    ASSERT_TRUE(driver.graphics()->readPixels(whole));
    ASSERT_EQ(covered.size(), whole.size());
    // The cover's corners along the picture's outline lie on the quad's edges only to within
    // the rasteriser's snapping of corners (1/256 of a pixel): a pixel whose centre is on the
    // outline may fall either way. Anywhere else the frames differ by rounding at most.
    constexpr int kWidth = 621, kHeight = 1104;
    ASSERT_EQ(covered.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    int onOutline = 0;
    for (size_t i = 0; i < covered.size(); ++i) {
      if (std::abs(covered[i] - whole[i]) <= kCoverRounding) continue;
      int x = static_cast<int>(i / 4 % kWidth), y = static_cast<int>(i / 4 / kWidth);
      double off = distanceToOutline(sprite, x, y, kHeight);
      ASSERT_LT(off, 1.0 / 64) << "pixel " << x << "," << y << " differs, " << off
                               << " pixels from the outline";
      ++onOutline;
    }
    EXPECT_LE(onOutline, 8) << "bytes of pixels on the outline that differ";
  }
}

struct CutCase {
  const char* name;
  float backdropScale;
  float backdropRotation;
  bool flipped;
  uint8_t blockOpacity;
  float blockScale;
  size_t cut;
  // Sampled between texels, a part's texture coordinates may round the other way.
  int tolerance;
};

TEST_F(OcclusionTest, ABigPicturePartlyHiddenIsDrawnOnlyWhereItShowsAndLooksTheSame) {
  std::string back = backdrop();
  // Too big for an atlas page: a batch of its own.
  std::string block = picture("block.png", 200, 160, [](int x, int y) {
    return Rgba{255, x, y, 255};
  });
  const std::vector<CutCase> cases = {
      {"lined up with the pixels", 1, 0, false, 255, 2, 1, 0},
      {"flipped", 1, 0, true, 255, 2, 1, 0},
      {"scaled", 1.3f, 0, false, 255, 2, 1, kCoverRounding},
      {"turned: drawn whole", 1.2f, 10, false, 255, 2, 0, 0},
      {"under see-through blocks: drawn whole", 1, 0, false, 250, 2, 0, 0},
      {"a fifth of it hidden: drawn whole", 1, 0, false, 255, 1, 0, 0},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    Scene* scene = Scene::create();
    Sprite* under = Sprite::create(back);
    under->setPosition(310.5f, 552);
    under->setScale(c.backdropScale);
    under->setRotation(c.backdropRotation);
    under->setFlippedX(c.flipped);
    scene->addChild(under);
    // Between the backdrop and what hides it: a see-through shape in a batch of its own.
    DrawNode* veil = DrawNode::create();
    veil->drawSolidRect({60, 200}, {560, 420}, {0.2f, 0.1f, 0, 0.5f});
    scene->addChild(veil);
    for (Vec2 at : {Vec2{200, 330}, Vec2{430, 812.3f}, Vec2{300, 1080}}) {
      Sprite* sprite = Sprite::create(block);
      sprite->setPosition(at);
      sprite->setOpacity(c.blockOpacity);
      sprite->setScale(c.blockScale);
      scene->addChild(sprite);
    }
    driver.runScene(scene);
    std::vector<uint8_t> cut, whole;
    size_t cutQuads = 0;
    drawBothWays(driver, cut, whole, &cutQuads);
    EXPECT_EQ(cutQuads, c.cut);
    EXPECT_LE(largestDifference(cut, whole), c.tolerance);
  }
}

}  // namespace
