/*
 * Draws lists into real frames and reads pixels near their edges, to show that a background fills
 * the list's area and that children are cut there. The fixture clears to white and has helpers
 * that put a list or a one-colour sprite under a parent, with positions relative to that parent:
 * 200 up in a list whose lower edge is at 200 is read from the frame at y 400. Clipping is tried
 * on and off, nested, inside an inverted clip and on scrolled text.
 */
#include <filesystem>
#include <string>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;
using engine::ui::ListView;
using engine::ui::ScrollView;
using engine::ui::Text;

namespace {

constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The list's area on screen.
constexpr Rect kArea{100, 200, 300, 400};

class ListDrawTest : public PixelTest {
 protected:
  // The base goes first, since driver_ comes from it. White is what the tests expect wherever
  // nothing is drawn.
  void SetUp() override {
    PixelTest::SetUp();
    renderer().setClearColor({1, 1, 1, 1});
    scene_ = Scene::create();
    driver_.runScene(scene_);
  }

  ListView* list(Node* parent, Rect area, Color3B background, uint8_t opacity = 255) {
    ListView* l = ListView::create();
    l->setContentSize(area.size);
    l->setPosition(area.origin);
    l->setBackGroundColorType(ScrollView::BackGroundColorType::SOLID);
    l->setBackGroundColor(background);
    l->setBackGroundColorOpacity(opacity);
    parent->addChild(l);
    return l;
  }
  Sprite* sprite(Node* parent, Rgba color, Vec2 at, Size size = {100, 100}) {
    // The file is named by colour alone, so within one test each colour keeps one size.
    std::string name = "c" + std::to_string(color.r) + "_" + std::to_string(color.g) + "_" +
                       std::to_string(color.b) + ".png";
    Sprite* s = Sprite::create(
        solid(name, static_cast<int>(size.width), static_cast<int>(size.height), color));
    s->setPosition(at);
    parent->addChild(s);
    return s;
  }
  // Frame pixels in a box with channel sum below `limit` (ink on white).
  int darkPixels(Rect box, int limit = 384) const {
    int n = 0;
    // Samples pixel centres, so a box with whole edges counts each pixel in it once; the default
    // limit of 384 is about half of white's sum of 765.
    for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); ++y)
      for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); ++x) {
        Rgba c = at(x, y);
        if (c.r + c.g + c.b < limit) ++n;
      }
    return n;
  }

  Scene* scene_ = nullptr;
};

// inside is the expected colour over white: black at opacity 128 leaves 255 - 128 = 127.
struct Background {
  Color3B color;
  uint8_t opacity;
  Rgba inside;
};

class ListBackgroundTest : public ListDrawTest, public ::testing::WithParamInterface<Background> {};

TEST_P(ListBackgroundTest, ASolidBackgroundFillsExactlyTheListsArea) {
  const Background& b = GetParam();
  list(scene_, kArea, b.color, b.opacity);
  frame();
  // The points lie half a pixel to either side of the edges, on the last pixel inside and the
  // first outside: 100.5 and 99.5 at the left.
  float l = kArea.getMinX(), r = kArea.getMaxX(), bottom = kArea.getMinY(), top = kArea.getMaxY();
  for (Vec2 p : {Vec2{l + 0.5f, bottom + 0.5f}, Vec2{r - 0.5f, top - 0.5f}, Vec2{250, 400},
                 Vec2{l + 0.5f, top - 0.5f}, Vec2{r - 0.5f, bottom + 0.5f}})
    EXPECT_TRUE(near(at(p.x, p.y), b.inside)) << "inside at " << p.x << "," << p.y;
  for (Vec2 p :
       {Vec2{l - 0.5f, 400}, Vec2{r + 0.5f, 400}, Vec2{250, bottom - 0.5f}, Vec2{250, top + 0.5f}})
    EXPECT_TRUE(near(at(p.x, p.y), kWhite)) << "outside at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Colours, ListBackgroundTest,
                         ::testing::Values(Background{Color3B::BLACK, 255, kBlack},
                                           Background{{0, 0, 255}, 255, kBlue},
                                           Background{Color3B::BLACK, 128, {127, 127, 127, 255}},
                                           Background{Color3B::BLACK, 0, kWhite}));

TEST_F(ListDrawTest, AChildHalfOutsideIsCutAtTheListsEdgeUnlessClippingIsOff) {
  for (bool clipping : {true, false}) {
    SCOPED_TRACE(clipping ? "clipping" : "no clipping");
    scene_->removeAllChildren();
    ListView* l = list(scene_, kArea, Color3B::BLACK);
    l->setClippingEnabled(clipping);
    // Straddles the right edge and the top edge.
    sprite(l->getInnerContainer(), kRed, {kArea.size.width, 200});
    // Centred on the top edge, so it spans y 550 to 650. The red one spans x 350 to 450, so 45
    // past the edge at 400 is still red when nothing cuts it.
    sprite(l->getInnerContainer(), kGreen, {150, kArea.size.height});
    frame();
    EXPECT_TRUE(near(at(kArea.getMaxX() - 2, 400), kRed));
    EXPECT_TRUE(near(at(kArea.getMaxX() + 2, 400), clipping ? kWhite : kRed));
    EXPECT_TRUE(near(at(kArea.getMaxX() + 45, 400), clipping ? kWhite : kRed));
    EXPECT_TRUE(near(at(250, kArea.getMaxY() - 2), kGreen));
    EXPECT_TRUE(near(at(250, kArea.getMaxY() + 2), clipping ? kWhite : kGreen));
  }
}

TEST_F(ListDrawTest, AListInAListShowsOnlyWhereBothAreasMeetAndTheOuterClipHoldsAfterIt) {
  ListView* outer = list(scene_, kArea, Color3B::BLACK);
  // Reaches 100 past the outer list's right edge.
  ListView* inner = list(outer->getInnerContainer(), {200, 100, 200, 200}, {0, 0, 255});
  // Runs out of the inner list at its left edge, inside the outer list.
  sprite(inner->getInnerContainer(), kGreen, {100, 100}, {300, 100});
  // Drawn after the inner list; runs out of the outer list at its left edge.
  sprite(outer->getInnerContainer(), kRed, {0, 50});
  // On screen the inner list spans 300 to 500 both ways, so the two areas meet at x 300 to 400.
  // The green band spans x 250 to 550 and y 350 to 450: it shows at 302, is cut at 298 and leaves
  // the inner blue free at y 480. The red sprite spans x 50 to 150 and shows only from 100.
  frame();
  EXPECT_TRUE(near(at(kArea.getMaxX() - 2, 400), kGreen)) << "inside both";
  EXPECT_TRUE(near(at(302, 400), kGreen));
  EXPECT_TRUE(near(at(298, 400), kBlack)) << "inner clip";
  EXPECT_TRUE(near(at(305, 480), kBlue)) << "inner background, above the green band";
  EXPECT_TRUE(near(at(kArea.getMaxX() + 2, 400), kWhite)) << "inner area outside the outer";
  EXPECT_TRUE(near(at(kArea.getMaxX() + 2, 480), kWhite));
  EXPECT_TRUE(near(at(kArea.getMinX() + 2, 250), kRed));
  EXPECT_TRUE(near(at(kArea.getMinX() - 2, 250), kWhite)) << "outer clip after the inner list";
  EXPECT_TRUE(near(at(150, 400), kBlack));
}

TEST_F(ListDrawTest, AListInsideAnInvertedClipKeepsTheHole) {
  DrawNode* dot = DrawNode::create();
  // The dot is placed on screen where the red band has its centre, 250,400. The hole reaches 30
  // from there, so points 35 and 40 away are red again, and y 460 is above the band, which ends at
  // 450.
  dot->drawDot({250, 400}, 30, {1, 1, 1, 1});
  ClippingNode* clip = ClippingNode::create(dot);
  clip->setInverted(true);
  scene_->addChild(clip);
  ListView* l = list(clip, kArea, Color3B::BLACK);
  sprite(l->getInnerContainer(), kRed, {150, 200}, {300, 100});
  frame();
  EXPECT_TRUE(near(at(250, 400), kWhite)) << "the hole";
  EXPECT_TRUE(near(at(250, 435), kRed));
  EXPECT_TRUE(near(at(250, 460), kBlack));
  EXPECT_TRUE(near(at(285, 400), kRed));
  EXPECT_TRUE(near(at(210, 400), kRed));
  EXPECT_TRUE(near(at(kArea.getMaxX() + 2, 400), kWhite));
}

TEST_F(ListDrawTest, TextScrolledOutOfTheListIsNotDrawn) {
  ASSERT_TRUE(std::filesystem::exists(kLiberationSans)) << "install fonts-liberation";
  // Copied once before the loop, since copy_file fails when the target is there already. The texts
  // ask for the font by this name.
  std::filesystem::copy_file(kLiberationSans, pictures_.file("arial.ttf"));
  for (bool clipping : {true, false}) {
    SCOPED_TRACE(clipping ? "clipping" : "no clipping");
    scene_->removeAllChildren();
    ListView* l = ListView::create();
    l->setContentSize({300, 200});
    l->setPosition({100, 300});
    l->setClippingEnabled(clipping);
    scene_->addChild(l);
    for (int i = 0; i < 12; ++i) {
      Text* t = Text::create("Flavour " + std::to_string(i), "arial.ttf", 30);
      t->setTextColor({0, 0, 0, 255});
      l->pushBackCustomItem(t);
    }
    // Comes after all items are added, so that it jumps to the end of the full list and leaves the
    // first items above the area.
    l->jumpToBottom();
    frame();
    ASSERT_GT(l->getInnerContainerSize().height, 400);
    // Shows that text is drawn in both rounds, so the zeros outside come from the clipping and not
    // from an empty list.
    EXPECT_GT(darkPixels({100, 300, 300, 200}), 500);
    int above = darkPixels({0, 500, 621, 600});
    int below = darkPixels({0, 0, 621, 300});
    if (clipping) {
      EXPECT_EQ(above, 0);
      EXPECT_EQ(below, 0);
    } else {
      EXPECT_GT(above, 500) << "the scrolled-away items are up there";
    }
  }
}

}  // namespace
