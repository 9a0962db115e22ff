/*
 * Draws small scenes through a headless driver and compares the resulting pixels, and in the
 * caching tests the number of draw calls, with values worked out from the scene's geometry and
 * blending. A test writes its pictures, builds a node tree, runs it as the scene and calls
 * frame(), after which at(), litPixels() and pixels_ refer to what was drawn. A change to a node
 * or a texture therefore needs another frame() before it can be checked. Draw call counts belong
 * to the last frame, so the caching tests first draw one or more frames to fill the offscreen
 * pictures.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/Waves3D.h"
#include "engine/render/Image.h"
#include "engine/scene/CachedGroup.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

class NodeDrawTest : public PixelTest {
 protected:
  // The position is in the parent's coordinates, so a sprite placed in a group moves, turns and
  // scales with it. A negative z puts the sprite beneath siblings placed at the default 0.
  Sprite* place(Node* parent, const std::string& file, Vec2 at, int z = 0) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
  }
  // Counts frame pixels in a box that are not black.
  int litPixels(Rect box) const {
    // The far edges are left out: a box 100 wide starting at x 400 samples 400 to 499, one sample
    // per pixel.
    int lit = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); ++y)
      for (float x = box.getMinX(); x < box.getMaxX(); ++x) {
        Rgba c = at(x, y);
        // The three channels are summed, so (10, 10, 10) still counts as black and slight rounding
        // does not light a pixel.
        if (c.r + c.g + c.b > 30) ++lit;
      }
    return lit;
  }
};

// The inverted clip shows the red layer everywhere except under the stencil's dots, where the blue
// sprite behind it comes through.
TEST_F(NodeDrawTest, InvertedClipWithADotStencilCutsAHoleOfTheDotsRadius) {
  std::string red = solid("red.png", 300, 300, kRed);
  std::string blue = solid("blue.png", 300, 300, kBlue);
  Scene* scene = Scene::create();
  place(scene, blue, {300, 500});
  DrawNode* bites = DrawNode::create();
  // A dot of radius zero has no area; it checks that a degenerate shape does not upset the real
  // dots that follow it.
  bites->drawDot({0, 0}, 0, {1, 1, 1, 1});
  bites->drawDot({300, 500}, 31.05f, {1, 1, 1, 1});
  // The same dot again: overlapping stencil shapes must add up to one hole. A stencil that toggled
  // with each shape would close it here.
  bites->drawDot({300, 500}, 31.05f, {1, 1, 1, 1});
  ClippingNode* clip = ClippingNode::create(bites);
  clip->setInverted(true);
  Layer* edible = Layer::create();
  place(edible, red, {300, 500});
  clip->addChild(edible);
  scene->addChild(clip);
  driver_.runScene(scene);
  frame();
  // Eight directions, 45 degrees apart. Radii 28 and 34 lie about three pixels either side of
  // 31.05, which keeps the samples off the edge itself but still catches a hole of the wrong size.
  for (int i = 0; i < 8; ++i) {
    double a = i * 3.14159265 / 4;
    float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    EXPECT_TRUE(near(at(300 + 28 * c, 500 + 28 * s), kBlue)) << "inside, direction " << i;
    EXPECT_TRUE(near(at(300 + 34 * c, 500 + 34 * s), kRed)) << "outside, direction " << i;
  }
  // The red square spans x 150 to 450 and y 350 to 650, so this point is inside it and far from
  // the hole.
  EXPECT_TRUE(near(at(200, 400), kRed));
  // Drawn into a transparent render texture, the hole is see-through.
  RenderTexture* photo = RenderTexture::create(621, 1104);
  scene->addChild(photo);
  photo->beginWithClear(0, 0, 0, 0);
  // Only the clip's subtree is drawn here. The blue sprite is its sibling, so nothing fills the
  // hole but the transparent clear colour.
  photo->renderNode(clip);
  photo->end();
  std::string saved;
  // The callback writes to saved by reference, so saved must outlive the report. It stays empty
  // when saving fails or is never reported, which the assertion below catches.
  photo->saveToFile("hole.png", true, [&](RenderTexture*, const std::string& path, bool ok) {
    if (ok) saved = path;
  });
  frame();
  // The result of a save is reported only after this delay, so time has to pass before saved is
  // read.
  driver_.advance(RenderTexture::kSaveReportDelay);
  ASSERT_FALSE(saved.empty());
  Image image;
  ASSERT_TRUE(image.load(saved));
  auto pixel = [&](int x, int y) {
    // Scene y runs upwards and image rows run downwards, hence 1103 - y: the point (300, 500) is
    // in row 603, at byte (603 * 621 + 300) * 4 = 1499052.
    const uint8_t* p =
        &image.pixels()[(static_cast<size_t>(1103 - y) * 621 + static_cast<size_t>(x)) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(pixel(300, 500), {0, 0, 0, 0}));
  // 40 pixels above the hole's centre, so outside its radius but still on the red square.
  EXPECT_TRUE(near(pixel(300, 540), kRed));
}

TEST_F(NodeDrawTest, RenderTextureSavesWhatItDrewWithAlpha) {
  std::string half = picture("half.png", 40, 40, [](int x, int) {
    return x < 20 ? Rgba{255, 128, 0, 255} : Rgba{0, 0, 255, 128};
  });
  Scene* scene = Scene::create();
  Layer* photoLayer = Layer::create();
  // The picture is 40 wide and centred on 100, so it spans x 80 to 120: x 90 samples the opaque
  // half and x 110 the see-through one.
  place(photoLayer, half, {100, 100});
  scene->addChild(photoLayer);
  driver_.runScene(scene);
  frame();
  RenderTexture* photo = RenderTexture::create(621, 1104);
  // Half of 621 by 1104, which centres the texture on the frame.
  photo->setPosition(310.5f, 552);
  scene->addChild(photo);
  photo->beginWithClear(0, 0, 0, 0);
  photo->renderNode(photoLayer);
  photo->end();
  photo->saveToFile("picture.png");
  frame();
  driver_.advance(RenderTexture::kSaveReportDelay);
  Image image;
  ASSERT_TRUE(image.load(driver_.dataDir() + "/picture.png"));
  ASSERT_EQ(image.width(), 621);
  ASSERT_EQ(image.height(), 1104);
  auto pixel = [&](int x, int y) {
    const uint8_t* p =
        &image.pixels()[(static_cast<size_t>(1103 - y) * 621 + static_cast<size_t>(x)) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  // Loaded back premultiplied: the same as the frame shows over black, with the alpha kept.
  EXPECT_TRUE(near(pixel(90, 100), at(90, 100)));
  // Blue 255 at alpha 128 premultiplies to 255 * 128 / 255 = 128, and the alpha itself stays 128.
  EXPECT_TRUE(near(pixel(110, 100), {0, 0, 128, 128}));
  EXPECT_TRUE(near(pixel(300, 300), {0, 0, 0, 0}));
}

TEST_F(NodeDrawTest, ParticlesRestartedAtAPointDrawNearIt) {
  std::string star = solid("star.png", 16, 16, kWhite);
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the particle system reads it.
  std::ofstream(pictures_.file("burst.plist"))
      << "<plist version=\"1.0\"><dict>"
         "<key>maxParticles</key><integer>40</integer><key>duration</key><real>0.2</real>"
         "<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>"
         "<key>speed</key><real>60</real><key>particleLifespan</key><real>0.5</real>"
         "<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>12</real>"
         "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
         "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
         "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
         "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
         "<key>blendFuncSource</key><integer>770</integer>"
         "<key>blendFuncDestination</key><integer>771</integer>"
         "<key>textureFileName</key><string>"
      << star << "</string></dict></plist>";
  Scene* scene = Scene::create();
  ParticleSystem* burst = ParticleSystem::create("burst.plist");
  ASSERT_TRUE(burst->isLoaded());
  // Stopped before the first frame, so that the frame is empty until the restart below.
  burst->stopSystem();
  scene->addChild(burst);
  driver_.runScene(scene);
  frame();
  EXPECT_EQ(litPixels({0, 0, 621, 1104}), 0);
  // The position is set before the restart, so the new particles start out from this point.
  burst->setPosition(450, 800);
  burst->resetSystem();
  driver_.advanceFrames(5);
  frame();
  // The box reaches 50 each way from the emitter. At speed 60 for 0.5 seconds a particle travels
  // 30, and half its size adds 6, so 36 at the furthest. From here on this local count hides the
  // near() comparison used elsewhere.
  int near = litPixels({400, 750, 100, 100});
  EXPECT_GT(near, 50);
  // Equal counts mean that no pixel is lit outside the box.
  EXPECT_EQ(litPixels({0, 0, 621, 1104}), near);
}

TEST_F(NodeDrawTest, WavesOnAGridNodeDisplaceThePictureUntilTheyEnd) {
  std::string stripes =
      picture("stripes.png", 400, 400, [](int x, int) { return (x / 10) % 2 ? kWhite : kBlue; });
  Scene* scene = Scene::create();
  NodeGrid* grid = NodeGrid::create();
  place(grid, stripes, {310, 552});
  scene->addChild(grid);
  driver_.runScene(scene);
  frame();
  // A copy, because the next frame() replaces pixels_.
  std::vector<uint8_t> still = pixels_;
  grid->runAction(Waves3D::create(1.0f, {15, 10}, 2, 20));
  driver_.advance(0.3);
  frame();
  size_t changed = 0;
  // Looks at the first byte of each pixel only, so changed counts pixels, not channels. White and
  // blue differ strongly there, so a shifted stripe edge registers.
  for (size_t i = 0; i < still.size(); i += 4)
    if (std::abs(still[i] - pixels_[i]) > 40) ++changed;
  EXPECT_GT(changed, 2000u);
  // 0.3 seconds have passed already, so this goes beyond the action's one second and the grid must
  // be flat again.
  driver_.advance(1.0);
  frame();
  size_t differ = 0;
  // Now every byte is compared, with a little room for rounding.
  for (size_t i = 0; i < still.size(); ++i)
    if (std::abs(still[i] - pixels_[i]) > 3) ++differ;
  EXPECT_EQ(differ, 0u);
}

// Only what of the waving mesh lies over the children's drawing is sent, cut to it: the frame is
// what the whole mesh draws (here made to count by a wholly transparent child over all of it),
// but for rounding, at every moment of the waves.
TEST_F(NodeDrawTest, AWavingGridNodeIsDrawnOnlyOverWhatItsChildrenDraw) {
  std::string badge = picture("badge.png", 150, 70, [](int x, int y) {
    return (x / 6 + y / 6) % 2 ? Rgba{250, 200, 40, 255} : Rgba{30, 90, 220, 255};
  });
  std::string clear =
      picture("clear.png", 621, 1104, [](int, int) { return Rgba{0, 0, 0, 0}; });
  // Each run has a driver of its own and starts the waves after one frame, so both runs are at the
  // same phase when their frames are compared.
  auto drawWaving = [&](bool wholeMesh) {
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    std::vector<std::vector<uint8_t>> frames;
    // Without graphics no frames come back, and the size assertions below fail before anything is
    // indexed.
    if (!driver.graphics()) return frames;
    Scene* scene = Scene::create();
    NodeGrid* grid = NodeGrid::create();
    if (wholeMesh) place(grid, clear, {310.5f, 552});
    place(grid, badge, {247.3f, 610.6f});
    scene->addChild(grid);
    driver.runScene(scene);
    driver.advanceFrames(1);
    grid->runAction(Waves3D::create(2.0f, {15, 10}, 3, 25));
    // The moments are 0.23, 0.46, 0.69 and 0.92 seconds, all within the two seconds of the waves.
    for (int step = 0; step < 4; ++step) {
      driver.advance(0.23);
      frames.emplace_back();
      EXPECT_TRUE(driver.graphics()->readPixels(frames.back()));
    }
    return frames;
  };
  std::vector<std::vector<uint8_t>> cut = drawWaving(false);
  std::vector<std::vector<uint8_t>> whole = drawWaving(true);
  ASSERT_EQ(cut.size(), 4u);
  ASSERT_EQ(whole.size(), 4u);
  for (size_t i = 0; i < cut.size(); ++i) {
    SCOPED_TRACE("moment " + std::to_string(i));
    EXPECT_LE(largestDifference(cut[i], whole[i]), kCoverRounding);
  }
  // Guards the comparison above, which two motionless runs would also pass.
  EXPECT_GT(largestDifference(cut[0], cut[2]), 100) << "the badge waves";
}

// The children's offscreen picture is drawn once and again only when their drawing changes: a
// child that moves, or a picture whose pixels change.
TEST_F(NodeDrawTest, GridNodeDrawsItsChildrenOffscreenOnlyWhenTheyChange) {
  std::string stripes =
      picture("stripes.png", 200, 100, [](int x, int) { return (x / 10) % 2 ? kWhite : kBlue; });
  auto filled = [](uint8_t r, uint8_t g) {
    // Filled with 255 first, so the alpha bytes, which the loop skips, stay opaque.
    std::vector<uint8_t> rgba(60 * 60 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = 0;
    return rgba;
  };
  // The reference is held here because the test changes this texture's pixels later, while the
  // sprite shows it.
  RefPtr<Texture2D> patch(Texture2D::createWithPixels("patch", 60, 60, filled(255, 0)));
  Scene* scene = Scene::create();
  NodeGrid* grid = NodeGrid::create();
  Sprite* moved = place(grid, stripes, {310, 552});
  Sprite* mark = Sprite::createWithTexture(patch.get());
  mark->setPosition(300, 800);
  grid->addChild(mark);
  scene->addChild(grid);
  grid->runAction(Waves3D::create(10.0f, {15, 10}, 2, 20));
  driver_.runScene(scene);
  // The first frame also draws the children offscreen, so it is left out of the counts.
  frame();
  std::vector<unsigned> calls;
  for (int i = 0; i < 3; ++i) {
    frame();
    calls.push_back(renderer().getDrawCalls());
  }
  EXPECT_EQ(calls, (std::vector<unsigned>{1, 1, 1})) << "only the warped picture";
  EXPECT_TRUE(near(at(300, 800), kRed));

  moved->setPosition(330, 552);
  frame();
  // Two calls draw the stripes and the patch into the offscreen picture, and one draws it warped.
  EXPECT_EQ(renderer().getDrawCalls(), 3u) << "the picture is drawn again";
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u);

  // No node is touched here: the grid has to notice the change through the texture its child
  // shows.
  patch->setPixels(60, 60, filled(0, 255));
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 3u) << "a picture of a child changed";
  EXPECT_TRUE(near(at(300, 800), kGreen));
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

// A pile of soft see-through layers, turned and scaled: drawn through the group's one picture it
// looks as the layers drawn one by one do (the second filtering moves a smooth picture by a
// rounding step or two, a layer left out or drawn twice moves it by tens).
TEST_F(NodeDrawTest, ACachedGroupLooksLikeItsLayersDrawnOneByOne) {
  std::string puff = picture("puff.png", 160, 160, [](int x, int y) {
    double r = std::hypot(x - 79.5, y - 79.5);
    // Alpha falls in a straight line from the middle to zero at radius 80: at a distance of 40 it
    // is 127.5, rounded to 128. The clamp keeps the corners, which lie further out, from going
    // negative.
    int a = static_cast<int>(std::lround(255 * std::clamp(1 - r / 80, 0.0, 1.0)));
    return Rgba{255, 240, 200, a};
  });
  std::string backdrop = solid("backdrop.png", 621, 1104, {40, 90, 160, 255});
  Scene* scene = Scene::create();
  place(scene, backdrop, {310.5f, 552});
  auto pile = [&](Node* group, Vec2 at) {
    group->setPosition(at);
    group->setRotation(12);
    group->setScale(1.2f);
    // From invisible to full, so that a layer's own opacity is tested inside the group's picture
    // as well.
    const uint8_t opacities[] = {0, 60, 140, 255};
    for (int i = 0; i < 4; ++i) {
      Sprite* layer = place(group, puff, {8.0f * i, 5.0f * i});
      layer->setOpacity(opacities[i]);
      layer->setScale(1.1f);
    }
    scene->addChild(group);
  };
  pile(Node::create(), {150, 400});
  // Exactly 300 pixels beside the plain node, so a pixel of one pile is compared with the pixel at
  // x + 300 of the other.
  pile(CachedGroup::create(), {450, 400});
  driver_.runScene(scene);
  frame();
  int largest = 0;
  for (float y = 250; y < 560; ++y)
    for (float x = 20; x < 290; ++x) {
      Rgba one = at(x, y), cached = at(x + 300, y);
      largest = std::max({largest, std::abs(one.r - cached.r), std::abs(one.g - cached.g),
                          std::abs(one.b - cached.b)});
    }
  EXPECT_LE(largest, 3);
  // Two empty piles would match as well; this makes sure something covers the backdrop.
  EXPECT_FALSE(near(at(450 + 8, 400 + 8), {40, 90, 160, 255}, 60)) << "the pile shows";
}

// The group's picture is drawn again only when what its children draw changes: turning the
// group moves the picture without drawing it again; a layer fading does.
TEST_F(NodeDrawTest, ACachedGroupDrawsItsChildrenOffscreenOnlyWhenTheyChange) {
  std::string square = solid("square.png", 100, 100, kWhite);
  Scene* scene = Scene::create();
  CachedGroup* group = CachedGroup::create();
  group->setPosition(310, 552);
  Sprite* lower = place(group, square, {0, 0});
  lower->setOpacity(128);
  Sprite* upper = place(group, square, {0, 0});
  upper->setOpacity(128);
  scene->addChild(group);
  driver_.runScene(scene);
  frame();
  // The first layer gives 128 over black; the second adds 128 and keeps 127/255 of what is below,
  // about 64, which comes to roughly 191.
  EXPECT_TRUE(near(at(310, 552), {191, 191, 191, 255})) << "half over half";
  std::vector<unsigned> calls;
  for (int i = 1; i <= 3; ++i) {
    group->setRotation(static_cast<float>(i));
    frame();
    calls.push_back(renderer().getDrawCalls());
  }
  EXPECT_EQ(calls, (std::vector<unsigned>{1, 1, 1})) << "only the group's picture";

  upper->setOpacity(0);
  group->setRotation(4);
  frame();
  // Both layers show the same picture and go into the offscreen picture in one call; the second
  // call draws that picture, turned, to the frame.
  EXPECT_EQ(renderer().getDrawCalls(), 2u) << "the picture is drawn again";
  EXPECT_TRUE(near(at(310, 552), {128, 128, 128, 255})) << "the faded layer adds nothing";
  group->setRotation(5);
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

// A fog thickening layer by layer: a layer added on top of a cached group's layers, over the
// same box, is drawn over the group's picture alone, and the picture shows what the layers drawn
// from the start show (a second group, given all its layers at once, stands beside it). A layer put
// underneath draws the picture from the start.
TEST_F(NodeDrawTest, ACachedGroupDrawsALayerAddedOnTopOverItsPicture) {
  // With partial redraw on, a frame might draw only what changed; the counts below are for whole
  // frames.
  renderer().setPartialRedraw(false);
  std::vector<std::string> puffs;
  const Rgba tints[] = {{250, 250, 255, 255},
                        {200, 230, 255, 255},
                        {255, 220, 240, 255},
                        {230, 255, 220, 255},
                        {90, 60, 40, 255}};
  for (int i = 0; i < 5; ++i) {
    Rgba tint = tints[i];
    puffs.push_back(picture("puff" + std::to_string(i) + ".png", 200, 200, [tint](int x, int y) {
      double r = std::hypot(x - 99.5, y - 99.5);
      // The alpha peaks at 200 rather than 255, so every layer lets those beneath show, and a
      // missing or misplaced one changes the colour.
      int a = static_cast<int>(std::lround(200 * std::clamp(1 - r / 100, 0.0, 1.0)));
      return Rgba{tint.r, tint.g, tint.b, a};
    }));
  }
  Scene* scene = Scene::create();
  place(scene, solid("backdrop.png", 621, 1104, {40, 90, 160, 255}), {310.5f, 552});
  auto group = [&](float x, int layers) {
    CachedGroup* pile = CachedGroup::create();
    pile->setPosition(x, 552);
    pile->setRotation(8);
    pile->setScale(1.1f);
    for (int i = 0; i < layers; ++i) place(pile, puffs[i], {0, 0});
    scene->addChild(pile);
    return pile;
  };
  // The growing group starts without the fourth layer that the other group has from the outset.
  CachedGroup* growing = group(160, 3);
  CachedGroup* whole = group(460, 4);
  driver_.runScene(scene);
  frame();
  frame();
  ASSERT_EQ(renderer().getDrawCalls(), 3u) << "the backdrop and the two pictures";

  // Compares the two groups pixel for pixel: the same drawing 300 pixels apart (filtering at the
  // two places differs by a rounding step; a layer left out or drawn twice, by tens).
  auto largestDifference = [&] {
    int largest = 0;
    for (float y = 380; y < 730; ++y)
      for (float x = 20; x < 300; ++x) {
        Rgba a = at(x, y), b = at(x + 300, y);
        largest =
            std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    return largest;
  };
  place(growing, puffs[3], {0, 0});
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 4u) << "the new layer alone, then the frame's three";
  EXPECT_LE(largestDifference(), 1);
  EXPECT_FALSE(near(at(160, 552), {40, 90, 160, 255}, 40)) << "the pile shows";

  place(growing, puffs[4], {0, 0}, -1);
  place(whole, puffs[4], {0, 0}, -1);
  frame();
  // Each group now has five layers, each with its own picture: 5 + 5 calls offscreen, then the
  // backdrop and the two group pictures.
  EXPECT_EQ(renderer().getDrawCalls(), 13u) << "both pictures drawn from the start";
  EXPECT_LE(largestDifference(), 1);
}

TEST_F(NodeDrawTest, BarProgressShowsTheUncoveredPart) {
  std::string bar = solid("bar.png", 200, 40, kGreen);
  Scene* scene = Scene::create();
  ProgressTimer* progress = ProgressTimer::create(Sprite::create(bar));
  progress->setMidpoint({0, 0});
  // Only the width follows the percentage; the height stays full.
  progress->setBarChangeRate({1, 0});
  progress->setPercentage(25);
  progress->setPosition(300, 300);
  scene->addChild(progress);
  driver_.runScene(scene);
  frame();
  // The bar spans x 200..400; a quarter of it, from the left, shows.
  EXPECT_TRUE(near(at(205, 300), kGreen));
  // 25 percent of 200 is 50, so the bar ends at x 250, and the samples at 245 and 255 lie either
  // side of that end.
  EXPECT_TRUE(near(at(245, 300), kGreen));
  EXPECT_TRUE(near(at(255, 300), kBlack));
  EXPECT_TRUE(near(at(395, 300), kBlack));
}

TEST_F(NodeDrawTest, DrawNodeShapesFillTheirArea) {
  Scene* scene = Scene::create();
  DrawNode* shapes = DrawNode::create();
  shapes->drawSolidRect({100, 100}, {200, 150}, {1, 0, 0, 1});
  shapes->drawDot({400, 400}, 20, {0, 0, 1, 0.5f});
  shapes->drawSegment({100, 700}, {300, 700}, 5, {0, 1, 0, 1});
  scene->addChild(shapes);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(150, 125), kRed));
  EXPECT_TRUE(near(at(210, 125), kBlack));
  // Half-transparent blue over black gives about 128; the tolerance of 2 allows for rounding.
  EXPECT_TRUE(near(at(400, 400), {0, 0, 128, 255}, 2));
  EXPECT_TRUE(near(at(400, 425), kBlack));
  EXPECT_TRUE(near(at(200, 702), kGreen));
  // The segment reaches 5 from its line, past its ends too: 303 lies beyond the end at 300 but is
  // still filled, while 708, 8 above the line, is not.
  EXPECT_TRUE(near(at(303, 700), kGreen));
  EXPECT_TRUE(near(at(200, 708), kBlack));
}

}  // namespace
