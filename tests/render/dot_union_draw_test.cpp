// A draw node that draws its dots as their union: the same hole in an inverted clip as dots
// drawn one by one, and a draw that does not grow with dots piled on the same place.
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

// Counts what a node sends, and draws nothing.
class CountingRenderer : public Renderer {
 public:
  void beginFrame() override {}
  void endFrame() override {}
  void drawQuads(Texture2D*, const Quad*, size_t count, BlendFunc) override {
    ++calls;
    vertices += count * 4;
  }
  void drawTriangles(Texture2D*, const Vertex*, size_t count, const uint16_t*, size_t,
                     BlendFunc) override {
    ++calls;
    vertices += count;
  }
  void pushClip(bool, float) override {}
  void beginClipContent() override {}
  void popClip() override {}
  void beginOffscreen(Texture2D*, const Rect&, const Color4F*) override {}
  void endOffscreen() override {}
  bool readPixels(Texture2D*, std::vector<uint8_t>&) override { return false; }
  Size getFramePixelSize() const override { return {621, 1104}; }
  unsigned getDrawCalls() const override { return calls; }

  unsigned calls = 0;
  size_t vertices = 0;
};

std::vector<Vec2> bitesOnTheCandy(int count) {
  std::mt19937 random(21);
  std::uniform_real_distribution<float> x(150, 470), y(420, 800);
  std::vector<Vec2> bites(static_cast<size_t>(count));
  for (Vec2& b : bites) b = {x(random), y(random)};
  return bites;
}

class DotUnionDrawTest : public PixelTest {
 protected:
  // A red candy under an inverted clip of `bites` over a blue background.
  DrawNode* showBitten(const std::vector<Vec2>& bites) {
    std::string red = solid("red.png", 400, 500, kRed);
    std::string blue = solid("blue.png", 621, 1104, kBlue);
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create(blue);
    background->setPosition(310.5f, 552);
    scene->addChild(background);
    DrawNode* stencil = DrawNode::create();
    stencil->drawDot({0, 0}, 0, {1, 1, 1, 1});
    for (Vec2 b : bites) stencil->drawDot(b, 31.05f, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    Layer* edible = Layer::create();
    Sprite* candy = Sprite::create(red);
    candy->setPosition(310.5f, 610);
    edible->addChild(candy);
    clip->addChild(edible);
    scene->addChild(clip);
    driver_.runScene(scene);
    return stencil;
  }
};

TEST_F(DotUnionDrawTest, TheUnionCutsTheSameHolesAsTheDotsOneByOne) {
  std::vector<Vec2> bites = bitesOnTheCandy(40);
  DrawNode* stencil = showBitten(bites);
  frame();
  std::vector<uint8_t> oneByOne = pixels_;
  stencil->setDrawsUnion(true);
  frame();
  std::vector<uint8_t> united = pixels_;
  ASSERT_EQ(oneByOne.size(), united.size());
  // The union's rims are true circles, the dots' are polygons of 31 sides: they differ by a
  // pixel here and there along the rims, never inside a hole or far from one.
  size_t differing = 0;
  for (size_t i = 0; i < united.size(); i += 4)
    differing += united[i] != oneByOne[i] || united[i + 2] != oneByOne[i + 2];
  EXPECT_LT(differing, bites.size() * 20);

  for (Vec2 b : bites) {
    EXPECT_TRUE(near(at(b.x, b.y), kBlue)) << b.x << "," << b.y;
    EXPECT_TRUE(near(at(b.x + 25, b.y), kBlue)) << b.x << "," << b.y;
  }
  EXPECT_TRUE(near(at(140, 380), kRed)) << "the candy's corner is not bitten";
}

TEST_F(DotUnionDrawTest, DotsPiledOnOnePlaceDrawAsMuchAsOneDot) {
  auto sent = [](const std::vector<Vec2>& bites) {
    DrawNode* node = DrawNode::create();
    node->setDrawsUnion(true);
    for (Vec2 b : bites) node->drawDot(b, 31.05f, {1, 1, 1, 1});
    CountingRenderer counting;
    node->draw(counting, AffineTransform::identity());
    return counting.vertices;
  };
  size_t one = sent({{300, 600}});
  EXPECT_EQ(sent(std::vector<Vec2>(1000, Vec2{300, 600})), one);
  EXPECT_EQ(one, 62u * 4) << "one quad a pixel row";
  // A thousand all over the candy: no more than a few quads a row of the area they cover.
  EXPECT_LT(sent(bitesOnTheCandy(1000)), 3u * 4 * (800 - 420 + 64));
}

TEST_F(DotUnionDrawTest, ShapesOtherThanDotsAndDotsOutOfReachAreDrawnOneByOne) {
  DrawNode* node = DrawNode::create();
  node->setDrawsUnion(true);
  node->drawDot({300, 600}, 10, {1, 1, 1, 1});
  node->drawSolidRect({0, 0}, {10, 10}, {1, 1, 1, 1});
  CountingRenderer counting;
  node->draw(counting, AffineTransform::identity());
  EXPECT_EQ(counting.calls, 2u) << "the dots' spans, then the rectangle";
  EXPECT_EQ(counting.vertices, 20u * 4 + 4);

  node->drawDot({0, 1e9f}, 10, {1, 1, 1, 1});
  CountingRenderer again;
  node->draw(again, AffineTransform::identity());
  EXPECT_EQ(again.calls, 1u) << "everything as shapes";
  EXPECT_GT(again.vertices, 4u + 2 * 16);
}

}  // namespace
