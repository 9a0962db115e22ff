#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

Quad flatRect(Rect r, Color4B color) {
  return {{{r.getMinX(), r.getMinY()}, {0, 1}, color},
          {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
          {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
          {{r.getMaxX(), r.getMaxY()}, {1, 0}, color}};
}

// Clips its children to a rectangle (or everything but it), through the renderer's stencil API.
class RectClip : public Node {
 public:
  RectClip(Rect rect, bool inverted) : rect_(rect), inverted_(inverted) {}
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
    renderer.pushClip(inverted_);
    renderer.drawQuad(nullptr, flatRect(rect_, {255, 255, 255, 255}));
    renderer.beginClipContent();
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
  }

 private:
  Rect rect_;
  bool inverted_;
};

// Fills a rectangle with flat colour.
class Fill : public Node {
 public:
  Fill(Rect rect, Color4B color) : rect_(rect), color_(color) {}
  void draw(Renderer& renderer, const AffineTransform&) override {
    renderer.drawQuad(nullptr, flatRect(rect_, color_));
  }

 private:
  Rect rect_;
  Color4B color_;
};

// Pixel (x, y) of RGBA bytes read back `width` pixels to a row.
Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

template <class T, class... Args>
T* make(Args&&... args) {
  return createNode<T>(std::forward<Args>(args)...);
}

class RendererTest : public PixelTest {};

TEST_F(RendererTest, SpritesSharingATextureDrawInOneCall) {
  std::string a = solid("a.png", 8, 8, kRed);
  Scene* scene = Scene::create();
  for (int i = 0; i < 200; ++i) {
    Sprite* s = Sprite::create(a);
    s->setPosition(static_cast<float>(10 + i * 3), static_cast<float>(20 + i * 5));
    s->setRotation(static_cast<float>(i));
    scene->addChild(s);
  }
  driver_.runScene(scene);
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

// Pictures too big for an atlas page have textures of their own: every switch costs a draw call.
// Small pictures share a page, and a run of them is one batch whatever the order.
// A layer faded out to nothing changes no pixel and is not sent at all (the pictures either side
// of it share one draw call); as a clip's shape it still cuts the clip out.
TEST_F(RendererTest, ALayerFadedToNothingIsNotDrawnButStillShapesAClip) {
  std::string blue = solid("blue.png", 40, 40, kBlue);
  std::string red = solid("red.png", 300, 300, kRed);
  Scene* layers = Scene::create();
  float x = 40;
  for (const std::string& file : {blue, red, blue}) {
    Sprite* s = Sprite::create(file);
    s->setPosition(x += 60, 100);
    if (file == red) s->setOpacity(0);
    layers->addChild(s);
  }
  driver_.runScene(layers);
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u) << "both blue pictures in one call";
  EXPECT_TRUE(near(at(160, 100), kBlack)) << "the faded picture";
  EXPECT_TRUE(near(at(100, 100), kBlue));

  Scene* clipped = Scene::create();
  Sprite* shape = Sprite::create(blue);
  shape->setPosition(300, 600);
  shape->setRotation(30);
  shape->setOpacity(0);
  ClippingNode* clip = ClippingNode::create(shape);
  Sprite* content = Sprite::create(red);
  content->setPosition(300, 600);
  clip->addChild(content);
  clipped->addChild(clip);
  Director::getInstance().replaceScene(clipped);
  frame();
  EXPECT_TRUE(near(at(300, 600), kRed)) << "inside the clip";
  EXPECT_TRUE(near(at(300, 630), kBlack)) << "outside the clip";
}

TEST_F(RendererTest, EveryTextureSwitchCostsADrawCall) {
  struct Case {
    const char* order;
    unsigned calls;
    unsigned callsInAtlas;
  };
  const std::vector<Case> cases = {
      {"ABABABABAB", 10, 1}, {"AAAAABBBBB", 2, 1}, {"AABBAABBAA", 5, 1}, {"A", 1, 1}};
  std::string a = solid("a.png", 300, 8, kRed);
  std::string b = solid("b.png", 300, 8, kBlue);
  std::string smallA = solid("small-a.png", 8, 8, kRed);
  std::string smallB = solid("small-b.png", 8, 8, kBlue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    for (bool atlas : {false, true}) {
      Scene* scene = Scene::create();
      float x = 20;
      for (const char* p = c.order; *p; ++p, x += 20) {
        Sprite* s = Sprite::create(*p == 'A' ? (atlas ? smallA : a) : (atlas ? smallB : b));
        s->setPosition(x, 100 + (atlas ? 300 : 0));
        s->setScale(atlas ? 1.0f : 0.05f, 1);
        scene->addChild(s);
      }
      Director::getInstance().replaceScene(scene);
      frame();
      EXPECT_EQ(renderer().getDrawCalls(), atlas ? c.callsInAtlas : c.calls);
      // Each picture shows where it is, whatever shares its texture.
      x = 20;
      for (const char* p = c.order; *p; ++p, x += 20)
        EXPECT_TRUE(near(at(x, 100 + (atlas ? 300 : 0)), *p == 'A' ? kRed : kBlue));
    }
  }
}

TEST_F(RendererTest, ClipsShowContentInsideOrOutsideAndNest) {
  Scene* scene = Scene::create();
  // Left: plain clip; middle: inverted clip; right: an inverted hole inside a plain clip.
  RectClip* plain = make<RectClip>(Rect(20, 20, 40, 40), false);
  plain->addChild(make<Fill>(Rect(0, 0, 100, 100), Color4B{255, 0, 0, 255}));
  RectClip* inverted = make<RectClip>(Rect(220, 20, 40, 40), true);
  inverted->addChild(make<Fill>(Rect(200, 0, 100, 100), Color4B{0, 255, 0, 255}));
  RectClip* outer = make<RectClip>(Rect(400, 0, 100, 100), false);
  RectClip* hole = make<RectClip>(Rect(430, 30, 40, 40), true);
  hole->addChild(make<Fill>(Rect(380, 0, 200, 200), Color4B{0, 0, 255, 255}));
  outer->addChild(hole);
  Fill* after = make<Fill>(Rect(0, 300, 621, 20), Color4B{255, 255, 255, 255});
  scene->addChild(plain);
  scene->addChild(inverted);
  scene->addChild(outer);
  scene->addChild(after);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(40, 40), kRed));
  EXPECT_TRUE(near(at(10, 40), kBlack));
  EXPECT_TRUE(near(at(70, 40), kBlack));
  EXPECT_TRUE(near(at(240, 40), kBlack));
  EXPECT_TRUE(near(at(210, 40), kGreen));
  EXPECT_TRUE(near(at(240, 80), kGreen));
  EXPECT_TRUE(near(at(450, 50), kBlack));
  EXPECT_TRUE(near(at(410, 50), kBlue));
  EXPECT_TRUE(near(at(450, 90), kBlue));
  EXPECT_TRUE(near(at(450, 150), kBlack));
  EXPECT_TRUE(near(at(550, 50), kBlack));
  // Clipping ends with its node.
  EXPECT_TRUE(near(at(300, 310), kWhite));
}

TEST_F(RendererTest, OffscreenTargetsReadBackWhatWasDrawnTopRowFirst) {
  RefPtr<Texture2D> target = Texture2D::createRenderTarget("target", 40, 20);
  driver_.runScene(Scene::create());
  frame();
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(renderer().readPixels(target.get(), rgba));

  renderer().beginFrame();
  Color4F clear{0, 0, 0, 0};
  renderer().beginOffscreen(target.get(), Rect(100, 100, 40, 20), &clear);
  renderer().drawQuad(nullptr, flatRect(Rect(100, 110, 40, 10), {255, 0, 0, 255}));
  renderer().drawQuad(nullptr, flatRect(Rect(100, 100, 20, 10), {0, 0, 128, 128}));
  renderer().endOffscreen();
  renderer().endFrame();
  ASSERT_TRUE(renderer().readPixels(target.get(), rgba));
  ASSERT_EQ(rgba.size(), 40u * 20u * 4u);
  auto px = [&](int x, int y) { return pixelAt(rgba, 40, x, y); };
  EXPECT_TRUE(near(px(5, 2), kRed));
  EXPECT_TRUE(near(px(35, 8), kRed));
  EXPECT_TRUE(near(px(5, 15), {0, 0, 128, 128}));
  EXPECT_TRUE(near(px(30, 15), {0, 0, 0, 0}));

  // Drawn back as a texture, the target shows the right way up.
  Scene* scene = Scene::create();
  Sprite* shown = Sprite::createWithTexture(target.get());
  shown->setPosition(300, 300);
  scene->addChild(shown);
  Director::getInstance().replaceScene(scene);
  frame();
  EXPECT_TRUE(near(at(290, 305), kRed));
  EXPECT_TRUE(near(at(290, 295), {0, 0, 128, 255}));
  EXPECT_TRUE(near(at(315, 295), kBlack));
}

// A copy of the frame shows what the frame showed, the right way up and in its own colours, also
// where the frame is a letterboxed part of its framebuffer (the bars are not copied).
TEST_F(RendererTest, ACopyOfTheFrameShowsWhatTheFrameShowed) {
  driver_.runScene(Scene::create());
  frame();
  struct Area {
    int x, y, width, height;
  };
  const Quad wholeDesign = flatRect(Rect(0, 0, 621, 1104), {255, 255, 255, 255});
  for (Area area : {Area{0, 0, 621, 1104}, Area{20, 30, 581, 1044}}) {
    renderer().setFrameArea(area.x, area.y, area.width, area.height);
    RefPtr<Texture2D> copy = Texture2D::createFrameCopy("copy", area.width, area.height);
    renderer().beginFrame();
    renderer().drawQuad(nullptr, flatRect(Rect(0, 0, 621, 1104), {0, 0, 255, 255}));
    renderer().drawQuad(nullptr, flatRect(Rect(0, 800, 300, 304), {255, 0, 0, 255}));
    renderer().drawQuad(nullptr, flatRect(Rect(400, 0, 221, 200), {0, 128, 0, 255}));
    ASSERT_TRUE(renderer().copyFrame(copy.get())) << area.x;
    renderer().endFrame();
    std::vector<uint8_t> drawn;
    ASSERT_TRUE(renderer().readFramePixels(drawn));
    EXPECT_TRUE(near(pixelAt(drawn, area.width, 5, 5), kRed)) << "the top left is red";

    // Over black: what shows is the copy.
    renderer().beginFrame();
    renderer().drawQuad(nullptr, flatRect(Rect(0, 0, 621, 1104), {0, 0, 0, 255}));
    renderer().drawQuad(copy.get(), wholeDesign);
    renderer().endFrame();
    std::vector<uint8_t> shown;
    ASSERT_TRUE(renderer().readFramePixels(shown));
    EXPECT_EQ(largestDifference(drawn, shown), 0) << "frame area from " << area.x;
  }
  renderer().setFrameArea(0, 0, 621, 1104);
}

// A copy is made only of the frame, into a frame copy of its size, and not while drawing goes
// into an offscreen picture.
TEST_F(RendererTest, TheFrameIsCopiedOnlyIntoACopyOfItsSize) {
  driver_.runScene(Scene::create());
  frame();
  RefPtr<Texture2D> copy = Texture2D::createFrameCopy("copy", 621, 1104);
  RefPtr<Texture2D> small = Texture2D::createFrameCopy("small", 100, 100);
  RefPtr<Texture2D> target = Texture2D::createRenderTarget("target", 621, 1104);
  Color4F clear{0, 0, 0, 0};
  renderer().beginFrame();
  EXPECT_FALSE(renderer().copyFrame(small.get())) << "not the frame's size";
  EXPECT_FALSE(renderer().copyFrame(target.get())) << "not a frame copy";
  renderer().beginOffscreen(target.get(), Rect(0, 0, 621, 1104), &clear);
  EXPECT_FALSE(renderer().copyFrame(copy.get())) << "drawing offscreen";
  renderer().endOffscreen();
  renderer().setFrameCopies(false);
  EXPECT_FALSE(renderer().copyFrame(copy.get())) << "switched off";
  renderer().setFrameCopies(true);
  EXPECT_TRUE(renderer().copyFrame(copy.get()));
  renderer().endFrame();
  EXPECT_TRUE(copy->hasContent());
  EXPECT_FALSE(small->hasContent());
}

// An offscreen picture clips through a stencil buffer of its own, and drawing after the clip
// ends is not clipped.
TEST_F(RendererTest, AnOffscreenTargetClipsWithItsOwnStencil) {
  RefPtr<Texture2D> target = Texture2D::createRenderTarget("target", 40, 20);
  driver_.runScene(Scene::create());
  frame();
  renderer().beginFrame();
  Color4F clear{0, 0, 0, 0};
  renderer().beginOffscreen(target.get(), Rect(100, 100, 40, 20), &clear);
  renderer().pushClip(true, 1);
  renderer().drawQuad(nullptr, flatRect(Rect(110, 105, 20, 10), {255, 255, 255, 255}));
  renderer().beginClipContent();
  renderer().drawQuad(nullptr, flatRect(Rect(100, 100, 40, 20), {0, 255, 0, 255}));
  renderer().popClip();
  renderer().drawQuad(nullptr, flatRect(Rect(112, 107, 4, 4), {0, 0, 255, 255}));
  renderer().endOffscreen();
  renderer().endFrame();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer().readPixels(target.get(), rgba));
  ASSERT_EQ(rgba.size(), 40u * 20u * 4u);
  auto px = [&](int x, int y) { return pixelAt(rgba, 40, x, y); };
  EXPECT_TRUE(near(px(1, 1), kGreen));
  EXPECT_TRUE(near(px(35, 17), kGreen));
  EXPECT_TRUE(near(px(25, 6), {0, 0, 0, 0})) << "inside the hole";
  EXPECT_TRUE(near(px(13, 10), kBlue)) << "drawn after the clip";
}

// Drawing waits to be sent until the frame needs it; a picture that changes later in the frame
// must not change what was drawn of it before. (A frame recorded to be drawn only where it
// changed is drawn at its end, with its pictures as they are then.)
TEST_F(RendererTest, WhatWasDrawnBeforeAPictureChangedInTheFrameShowsItAsItWas) {
  renderer().setPartialRedraw(false);
  RefPtr<Texture2D> target = Texture2D::createRenderTarget("target", 40, 40);
  RefPtr<Texture2D> dots = Texture2D::createWithPixels("dots", 2, 2, std::vector<uint8_t>(16, 255));
  std::vector<uint8_t> green;
  for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
  driver_.runScene(Scene::create());
  frame();
  const Color4B white{255, 255, 255, 255};
  const Color4F red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  renderer().beginFrame();
  renderer().beginOffscreen(target.get(), Rect(0, 0, 40, 40), &red);
  renderer().endOffscreen();
  renderer().drawQuad(target.get(), flatRect(Rect(100, 100, 40, 40), white));
  renderer().drawQuad(dots.get(), flatRect(Rect(300, 100, 40, 40), white));
  renderer().drawQuad(nullptr, flatRect(Rect(500, 100, 40, 40), {0, 0, 0, 255}));
  dots->setPixels(2, 2, green);
  renderer().drawQuad(dots.get(), flatRect(Rect(300, 300, 40, 40), white));
  renderer().beginOffscreen(target.get(), Rect(0, 0, 40, 40), &blue);
  renderer().endOffscreen();
  renderer().drawQuad(target.get(), flatRect(Rect(100, 300, 40, 40), white));
  renderer().endFrame();
  ASSERT_TRUE(driver_.graphics()->readPixels(pixels_));
  EXPECT_TRUE(near(at(120, 120), kRed));
  EXPECT_TRUE(near(at(320, 120), kWhite));
  EXPECT_TRUE(near(at(120, 320), kBlue));
  EXPECT_TRUE(near(at(320, 320), kGreen));
}

TEST_F(RendererTest, TexturesFromPixelsFollowTheirUpdates) {
  RefPtr<Texture2D> texture =
      Texture2D::createWithPixels("text", 2, 2, std::vector<uint8_t>(16, 255));
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::createWithTexture(texture.get());
  sprite->setPosition(100, 100);
  sprite->setScale(10);
  scene->addChild(sprite);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(100, 100), kWhite));
  std::vector<uint8_t> green;
  for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
  texture->setPixels(2, 2, green);
  frame();
  EXPECT_TRUE(near(at(100, 100), kGreen));
}

// A picture with a texture of its own, and a small one in an atlas page.
TEST_F(RendererTest, EachPictureIsDecodedOnceAndAGoneTextureFreesItsGpuSide) {
  std::string big = solid("big.png", 300, 300, kRed);
  std::string small = solid("small.png", 8, 8, kGreen);
  for (const std::string& a : {big, small}) {
    SCOPED_TRACE(a);
    bool own = a == big;
    Scene* scene = Scene::create();
    Sprite* first = Sprite::create(a);
    first->setPosition(50, 50);
    first->setScale(own ? 0.05f : 1.0f);
    scene->addChild(first);
    Director::getInstance().replaceScene(scene);
    frame();
    Texture2D* texture = first->getTexture();
    EXPECT_TRUE(texture->isUploaded());
    Texture2D* gpu = own ? texture : texture->getAtlasPage();
    ASSERT_NE(gpu, nullptr);
    uint32_t name = gpu->getGLName();
    EXPECT_NE(name, 0u);
    EXPECT_EQ(own, texture->getAtlasPage() == nullptr);
    // The file is gone; a second sprite of the same picture still draws from the uploaded copy.
    std::remove(pictures_.file(a).c_str());
    Sprite* second = Sprite::create(a);
    second->setPosition(150, 50);
    second->setScale(own ? 0.05f : 1.0f);
    scene->addChild(second);
    frame();
    EXPECT_EQ(second->getTexture(), texture);
    EXPECT_EQ(gpu->getGLName(), name);
    EXPECT_TRUE(near(at(150, 50), own ? kRed : kGreen));
    EXPECT_EQ(gpu->getGpuOwner(), &renderer());
  }
}

}  // namespace
