/*
 * Checks which points of a clipping node's content show, by drawing into its stencil and asking
 * isPointVisible() about world coordinates. Most cases share a fixture that puts an inverted
 * clipping node on a running scene, so stencil dots are holes and the rest shows; turning the
 * inversion off has to swap the answers. Other cases follow the stencil's life: it is no child of
 * the clipping node, yet it goes on and off stage with it, timers included. The last case needs no
 * scene and uses a picture as the stencil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

const Color4F kWhite{1, 1, 1, 1};
constexpr float kBite = 0.05f * 621;  // the eating screen's bite radius

// The eating screen's arrangement: a screen-sized layer inside an inverted clipping node whose
// stencil starts with one dot of no size, then gets one dot per bite.
class BiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* scene = Scene::create();
    candyLayer = Layer::create();
    scene->addChild(candyLayer);
    stencil = DrawNode::create();
    // A dot of radius 0 must cover nothing, not even its own centre, which is why the origin is
    // among the points asked about below.
    stencil->drawDot({0, 0}, 0, kWhite);
    clip = ClippingNode::create();
    clip->setAnchorPoint({0, 0});
    clip->setPosition(0, 0);
    clip->setStencil(stencil);
    clip->setInverted(true);
    clip->addChild(Layer::create());
    candyLayer->addChild(clip, 500);
    driver.runScene(scene);
  }

  HeadlessDriver driver;
  Layer* candyLayer = nullptr;
  DrawNode* stencil = nullptr;
  ClippingNode* clip = nullptr;
};

TEST_F(BiteTest, BeforeAnyBiteEverythingShows) {
  for (Vec2 p : {Vec2{0, 0}, Vec2{0.5f, 0}, Vec2{310, 552}, Vec2{620, 1103}})
    EXPECT_TRUE(clip->isPointVisible(p)) << p.x << "," << p.y;
}

// Only the inverted answer is stored, since without inversion each point must give the opposite.
struct PointCase {
  Vec2 point;
  bool showsWhenInverted;
};

TEST_F(BiteTest, BitesAreHolesAndTheRestShows) {
  stencil->drawDot({200, 300}, kBite, kWhite);
  stencil->drawDot({400, 700}, kBite, kWhite);
  stencil->drawDot({400, 700}, kBite, kWhite);  // a second bite at the same place
  // kBite is 31.05. On the diagonal, 21 each way is 29.7 from the centre and inside, while 23 each
  // way is 32.5 and outside, so testing against a square around the dot would fail here.
  const std::vector<PointCase> cases = {
      {{200, 300}, false},
      {{200 + kBite - 0.5f, 300}, false},
      {{200, 300 - 30}, false},
      {{200 + kBite + 0.5f, 300}, true},
      {{400, 700}, false},
      {{400 + 21, 700 + 21}, false},
      {{400 + 23, 700 + 23}, true},
      {{300, 500}, true},
      {{0, 0}, true},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(clip->isPointVisible(c.point), c.showsWhenInverted)
        << "inverted at " << c.point.x << "," << c.point.y;
  }
  clip->setInverted(false);
  EXPECT_FALSE(clip->isInverted());
  for (const PointCase& c : cases) {
    EXPECT_EQ(clip->isPointVisible(c.point), !c.showsWhenInverted)
        << "not inverted at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(BiteTest, TheStencilFollowsTheClippingNodesPlace) {
  candyLayer->setPosition(100, 0);
  candyLayer->setScale(2);
  // With the anchor at the origin the layer scales about its own position, so a stencil x of 10
  // lands at 100 + 2 * 10 = 120.
  candyLayer->setAnchorPoint({0, 0});
  stencil->drawDot({10, 10}, 5, kWhite);
  // The dot is now centred at (120, 20) in the world with a radius of 10.
  EXPECT_FALSE(clip->isPointVisible({120, 20}));
  EXPECT_FALSE(clip->isPointVisible({129, 20}));
  EXPECT_TRUE(clip->isPointVisible({131, 20}));
  EXPECT_TRUE(clip->isPointVisible({10, 10})) << "the stencil's own coordinates are not the world";

  // The layer's scale doubles this 50 to 100, so the dot moves from x = 120 to 220.
  stencil->setPosition(50, 0);
  EXPECT_TRUE(clip->isPointVisible({120, 20}));
  EXPECT_FALSE(clip->isPointVisible({220, 20}));
}

TEST_F(BiteTest, AHiddenOrMissingStencilShowsAllWhenInvertedAndNothingOtherwise) {
  stencil->drawDot({200, 300}, kBite, kWhite);
  stencil->setVisible(false);
  EXPECT_TRUE(clip->isPointVisible({200, 300}));
  clip->setInverted(false);
  EXPECT_FALSE(clip->isPointVisible({200, 300}));

  clip->setStencil(nullptr);
  EXPECT_FALSE(clip->isPointVisible({10, 10}));
  clip->setInverted(true);
  EXPECT_TRUE(clip->isPointVisible({10, 10}));
}

TEST_F(BiteTest, TheAlphaThresholdLeavesFaintDotsOut) {
  stencil->drawDot({100, 100}, 20, {1, 1, 1, 0.25f});
  EXPECT_FALSE(clip->isPointVisible({100, 100}));
  // The dot's alpha of 0.25 counts under the starting threshold but is below 0.5, so the hole
  // closes.
  clip->setAlphaThreshold(0.5f);
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
  EXPECT_TRUE(clip->isPointVisible({100, 100}));
}

TEST_F(BiteTest, TheStencilIsNoChildButEntersAndLeavesWithTheClippingNode) {
  EXPECT_EQ(clip->getChildrenCount(), 1u);
  EXPECT_EQ(clip->getStencil(), stencil);
  EXPECT_TRUE(stencil->isRunning());
  EXPECT_EQ(stencil->getParent(), nullptr);
  EXPECT_TRUE(driver.findByClass("DrawNode").empty());

  int ticks = 0;
  stencil->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
  driver.advance(0.5);
  EXPECT_EQ(ticks, 5) << "the stencil's timers run while the clipping node is on stage";

  // Removal could drop the last reference to the clipping node, so keep holds it, and through it
  // the stencil, until it is added again.
  RefPtr<ClippingNode> keep(clip);
  clip->removeFromParentAndCleanup(false);
  EXPECT_FALSE(stencil->isRunning());
  driver.advance(0.5);
  EXPECT_EQ(ticks, 5);

  candyLayer->addChild(clip);
  EXPECT_TRUE(stencil->isRunning());
  // Removed without clean-up, the timer was only paused, so 0.2 s adds two ticks to the five. The
  // removal with clean-up that follows drops the timer for good.
  driver.advance(0.2);
  EXPECT_EQ(ticks, 7);

  clip->removeFromParentAndCleanup(true);
  candyLayer->addChild(clip);
  driver.advance(0.5);
  EXPECT_EQ(ticks, 7) << "clean-up reaches the stencil";
}

TEST_F(BiteTest, ANewStencilTakesTheOldOnesPlaceOnStage) {
  // The clipping node lets go of the stencil it replaces, so old keeps it alive for the
  // isRunning() check.
  RefPtr<DrawNode> old(stencil);
  DrawNode* fresh = DrawNode::create();
  fresh->drawDot({300, 300}, 10, kWhite);
  clip->setStencil(fresh);
  EXPECT_FALSE(old->isRunning());
  EXPECT_TRUE(fresh->isRunning());
  EXPECT_FALSE(clip->isPointVisible({300, 300}));

  driver.advanceFrames(1);  // the pool lets go of the fresh stencil; the clipping node keeps it
  EXPECT_EQ(clip->getStencil(), fresh);
  EXPECT_EQ(fresh->getPrimitives().size(), 1u);
}

TEST(ClippingStencil, PicturesInTheStencilCountByTheirRectangle) {
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  // This comes before the sprite is made, because mask.png is given by name alone and is looked up
  // under this root.
  FileUtils::getInstance().setDataRoot(folder.path());
  ASSERT_TRUE(testsupport::writePng(folder.file("mask.png"), 40, 20));
  Node* stencil = Node::create();
  Sprite* mask = Sprite::create("mask.png");
  mask->setPosition(100, 100);  // centred: covers (80..120, 90..110)
  stencil->addChild(mask);
  ClippingNode* clip = ClippingNode::create(stencil);
  EXPECT_EQ(clip->getDescription(), "ClippingNode");
  EXPECT_TRUE(clip->isPointVisible({100, 100}));
  EXPECT_TRUE(clip->isPointVisible({119, 109}));
  EXPECT_FALSE(clip->isPointVisible({121, 100}));
  EXPECT_FALSE(clip->isPointVisible({100, 111}));
  // At scale 0 the picture's transform has no inverse, so a point cannot be mapped back into it;
  // the answer must still be a plain no.
  mask->setScale(0);
  EXPECT_FALSE(clip->isPointVisible({100, 100})) << "a picture squashed to nothing covers nothing";
}

}  // namespace
