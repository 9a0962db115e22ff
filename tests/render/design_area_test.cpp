#include "engine/director/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

class DesignAreaTest : public PixelTest {};

// The renderer stretches whatever design area the view holds over the frame: a design half the
// frame's size draws everything twice as large.
TEST_F(DesignAreaTest, TheRendererTakesTheDesignAreaFromTheView) {
  Director::getInstance().getOpenGLView()->setDesignResolutionSize(310.5f, 552,
                                                                   ResolutionPolicy::EXACT_FIT);
  Scene* scene = Scene::create();
  Sprite* square = Sprite::create(solid("red.png", 20, 20, kRed));
  square->setPosition(100, 100);
  scene->addChild(square);
  driver_.runScene(scene);
  frame();
  EXPECT_TRUE(near(at(200, 200), kRed)) << "the centre, at twice its design position";
  EXPECT_TRUE(near(at(182, 182), kRed)) << "inside, 20 design units wide become 40 pixels";
  EXPECT_TRUE(near(at(178, 178), kBlack)) << "outside";
  EXPECT_TRUE(near(at(100, 100), kBlack)) << "not where it stands in pixels";
}

}  // namespace
