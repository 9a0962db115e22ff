/*
 * Draws sprites and checks single pixels of the frame that is read back. The fixture paints small
 * test pictures; the tests put sprites of them in a scene, run one frame and compare chosen points
 * with the colour expected there. Frame coordinates grow upwards while picture rows count from the
 * top, so a picture's first row lands at the larger y. Sprites are centred on their position, and
 * points just past their edges must keep the colour of what lies behind.
 */
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

struct Probe {
  Vec2 at;
  Rgba color;
};

// One sprite setting with the points to check; rotation is in degrees, positive clockwise, and
// scale applies to both axes.
struct Placement {
  const char* name;
  Vec2 position;
  float scale;
  float rotation;
  bool flipX;
  bool flipY;
  std::vector<Probe> probes;
};

class SpriteDrawTest : public PixelTest {
 protected:
  // 40 × 20: red top-left, green top-right, blue bottom-left, white bottom-right.
  std::string quadrants() {
    return picture("quadrants.png", 40, 20, [](int x, int y) {
      if (y < 10) return x < 20 ? kRed : kGreen;
      return x < 20 ? kBlue : kWhite;
    });
  }
};

// The plain case spans 80 to 120 by 190 to 210, so (90, 205) is in its upper left and (125, 200)
// lies 5 past its right edge. The quarter turn swaps the extents to 190 to 210 by 780 to 820 and
// carries the red corner from top left to top right.
TEST_F(SpriteDrawTest, PlacementCoversThePixelsItShould) {
  const std::vector<Placement> cases = {
      {"plain",
       {100, 200},
       1,
       0,
       false,
       false,
       {{{90, 205}, kRed},
        {{110, 205}, kGreen},
        {{90, 195}, kBlue},
        {{110, 195}, kWhite},
        {{125, 200}, kBlack},
        {{100, 215}, kBlack}}},
      {"scaled",
       {300, 500},
       2,
       0,
       false,
       false,
       {{{265, 515}, kRed},
        {{335, 515}, kGreen},
        {{265, 485}, kBlue},
        {{335, 485}, kWhite},
        {{343, 500}, kBlack},
        {{300, 523}, kBlack}}},
      {"rotated 90 clockwise",
       {200, 800},
       1,
       90,
       false,
       false,
       {{{205, 810}, kRed},
        {{205, 790}, kGreen},
        {{195, 810}, kBlue},
        {{195, 790}, kWhite},
        {{215, 800}, kBlack},
        {{200, 823}, kBlack}}},
      {"flipped x",
       {100, 600},
       1,
       0,
       true,
       false,
       {{{90, 605}, kGreen}, {{110, 605}, kRed}, {{90, 595}, kWhite}, {{110, 595}, kBlue}}},
      {"flipped y",
       {500, 300},
       1,
       0,
       false,
       true,
       {{{490, 305}, kBlue}, {{510, 305}, kWhite}, {{490, 295}, kRed}, {{510, 295}, kGreen}}},
      {"flipped both, scaled",
       {400, 1000},
       3,
       0,
       true,
       true,
       {{{370, 1015}, kWhite},
        {{430, 1015}, kBlue},
        {{370, 985}, kGreen},
        {{430, 985}, kRed},
        {{463, 1000}, kBlack}}},
  };
  std::string file = quadrants();
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own driver and scene, so no sprite of an earlier case can show up under
    // the probes.
    HeadlessDriver driver(options());
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_NE(driver.graphics(), nullptr);
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene->addChild(sprite);
    driver.runScene(scene);
    driver.advanceFrames(1);
    // at() looks into the fixture's pixels_, so the frame of this local driver has to be read into
    // it here. A failed ASSERT ends the whole test, while a wrong probe is noted and the next one
    // still runs.
    ASSERT_TRUE(driver.graphics()->readPixels(pixels_));
    for (const Probe& p : c.probes)
      EXPECT_TRUE(near(at(p.at.x, p.at.y), p.color)) << p.at.x << "," << p.at.y;
  }
}

TEST_F(SpriteDrawTest, TextureRectIsMeasuredFromThePicturesTopLeft) {
  std::string file = quadrants();
  Scene* scene = Scene::create();
  Sprite* topRight = Sprite::create(file, Rect(20, 0, 20, 10));
  topRight->setPosition(100, 100);
  // These rows hold only blue and white. The flip must mirror inside this rectangle; mirrored over
  // the whole picture it would fetch red and green.
  Sprite* lowerHalfFlipped = Sprite::create(file, Rect(0, 10, 40, 10));
  lowerHalfFlipped->setPosition(300, 100);
  lowerHalfFlipped->setFlippedY(true);
  scene->addChild(topRight);
  scene->addChild(lowerHalfFlipped);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(95, 102), kGreen));
  EXPECT_TRUE(near(at(105, 97), kGreen));
  EXPECT_TRUE(near(at(87, 100), kBlack));
  EXPECT_TRUE(near(at(290, 102), kBlue));
  EXPECT_TRUE(near(at(310, 97), kWhite));
  EXPECT_TRUE(near(at(300, 107), kBlack));
}

TEST_F(SpriteDrawTest, OpacityAndColourBlendAsPremultipliedOver) {
  std::string white = solid("white.png", 20, 20, kWhite);
  std::string blue = solid("blue.png", 60, 60, kBlue);
  Scene* scene = Scene::create();
  Sprite* under = Sprite::create(blue);
  under->setPosition(100, 100);
  Sprite* half = Sprite::create(white);
  half->setPosition(100, 100);
  half->setOpacity(128);
  half->setColor({255, 0, 0});
  Sprite* alone = Sprite::create(white);
  alone->setPosition(300, 100);
  alone->setOpacity(128);
  scene->addChild(under);
  scene->addChild(half);
  scene->addChild(alone);
  driver_.runScene(scene);
  frame();
  // White tinted red at opacity 128 is (128, 0, 0, 128) premultiplied, and over it 255 × 127 / 255
  // = 127 of the blue remains.
  EXPECT_TRUE(near(at(100, 100), {128, 0, 127, 255}, 2));
  EXPECT_TRUE(near(at(300, 100), {128, 128, 128, 255}, 2));
  EXPECT_TRUE(near(at(80, 80), kBlue));
}

TEST_F(SpriteDrawTest, TranslucentPicturePixelsBlendWithoutDarkFringes) {
  // Opaque white on the left, fully transparent (stored black) on the right, and a half-
  // transparent red column, drawn magnified over white so the filter blends across the edges.
  std::string edge = picture("edge.png", 8, 8, [](int x, int) {
    if (x < 3) return kWhite;
    if (x == 3) return Rgba{255, 0, 0, 128};
    return Rgba{0, 0, 0, 0};
  });
  std::string white = solid("white.png", 100, 100, kWhite);
  Scene* scene = Scene::create();
  Sprite* ground = Sprite::create(white);
  ground->setPosition(200, 200);
  Sprite* magnified = Sprite::create(edge);
  magnified->setPosition(200, 200);
  magnified->setScale(10);
  scene->addChild(ground);
  scene->addChild(magnified);
  driver_.runScene(scene);
  frame();
  for (float x = 161; x < 240; x += 1) {
    Rgba c = at(x, 200);
    // Red is full in the ground and in both visible colours, so any dip is a fringe. At x = 200,
    // halfway from the red column to the clear one, unpremultiplied filtering would give red 127
    // at alpha 64, about 223 over white.
    EXPECT_GE(c.r, 250) << "x=" << x;
    if (x < 185 || x > 215) {
      EXPECT_GE(c.g, 250) << "x=" << x;
    }
  }
  // The red column spans 190 to 200. The sampled pixel's centre is half a pixel off the column's,
  // which mixes in about 5% of a neighbour, hence the wider tolerance.
  EXPECT_TRUE(near(at(195, 200), {255, 127, 127, 255}, 8));
}

// The sprite is used without a null check: creating one from a missing file must still give a node
// that can be placed and drawn.
TEST_F(SpriteDrawTest, MissingPictureDrawsNothing) {
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create("nowhere.png");
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(100, 100), kBlack));
}

}  // namespace
