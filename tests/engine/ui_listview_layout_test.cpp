/*
 * Checks where a ListView puts its items and how large and where its inner container ends up. The
 * fixture writes three pictures into a temporary folder, makes that folder the data root and
 * builds a list of them. Each test then sets sizes, gravity or items, in most cases runs the
 * scene, and compares item centres and container geometry with sums worked out by hand. The y axis
 * points up, so a vertical list that shows its first item has its container pushed below the view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/support/TestPictures.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::ListView;
using engine::ui::Text;
using Gravity = ListView::Gravity;
using Direction = ListView::Direction;

namespace {

// Three pictures of different sizes, listed in this order.
const Size kSizes[] = {{100, 50}, {200, 80}, {60, 40}};
// The expected numbers in the tests below have this 10 written into their sums, so a change here
// means working them out again.
constexpr float kMargin = 10;

class ListLayoutTest : public ::testing::Test {
 protected:
  // The pictures have to be on disk and the data root set before the images are created, because
  // the images are asked for by bare file name. A failed write stops the set-up, and gtest then
  // skips the test body.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(testsupport::writePng(folder.file(file(i)), static_cast<int>(kSizes[i].width),
                                        static_cast<int>(kSizes[i].height)));
    }
    FileUtils::getInstance().setDataRoot(folder.path());
    scene = Scene::create();
    list = ListView::create();
    // The items go in before any size, direction or gravity is set, so the tests also rely on
    // later setters laying out items that are already there.
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(ImageView::create(file(i)));
    list->setItemsMargin(kMargin);
    // Off the origin, world and list coordinates differ: the tests add 20 to x and 30 to y
    // whenever they compare world positions.
    list->setPosition(20, 30);
    scene->addChild(list);
  }

  static std::string file(int i) { return "item" + std::to_string(i) + ".png"; }

  // Centre of item i in world space.
  Vec2 centre(size_t i) const {
    // The point is taken in the item's own unscaled space and the conversion applies scale and
    // parents. An item of 100 x 50 scaled by 2 is therefore still asked for (50, 25).
    Node* item = list->getItem(i);
    Size s = item->getContentSize();
    return item->convertToWorldSpace({s.width / 2, s.height / 2});
  }

  // Members are destroyed in reverse order, so the driver outlives the folder. The two raw
  // pointers below are never deleted by the fixture.
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Scene* scene = nullptr;
  ListView* list = nullptr;
};

// A size mismatch returns from this helper only, before the loop could index past the shorter
// vector; the calling test carries on.
void expectCentres(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "item " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "item " << i;
  }
}

// One row of the table below. The name becomes part of the gtest test name, so it has to be unique
// and hold only letters and digits.
struct LayoutCase {
  const char* name;
  Direction direction;
  Gravity gravity;
  std::vector<Vec2> centres;  // relative to the list's bottom-left corner
};

// gtest finds this by argument lookup and prints the case name in place of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ListLayout : public ListLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Vertical view 300 x 150: items stacked 50 + 10 + 80 + 10 + 40 = 190 high, the first at the top
// (the container sits 40 below the view, showing the first items). Horizontal view 300 x 120:
// 100 + 10 + 200 + 10 + 60 = 380 wide from the left.
TEST_P(ListLayout, ItemsFollowEachOtherWithMarginAndGravity) {
  const LayoutCase& c = GetParam();
  // Gravity and size are set while the list still has its previous direction, and the direction
  // comes last. The result must not depend on the list having been turned first.
  list->setGravity(c.gravity);
  list->setContentSize(c.direction == Direction::VERTICAL ? Size{300, 150} : Size{300, 120});
  list->setDirection(c.direction);
  driver.runScene(scene);
  std::vector<Vec2> expected;
  // The table is relative to the list, while centre() answers in world space, so the list's
  // position is added here.
  for (Vec2 v : c.centres) expected.push_back(v + Vec2{20, 30});
  expectCentres({centre(0), centre(1), centre(2)}, expected);
  Size inner = list->getInnerContainerSize();
  if (c.direction == Direction::VERTICAL) {
    // Along the list the container takes the sum of items and margins, and across it the width of
    // the view. Its y is 150 - 190 = -40, which brings the two top edges together.
    EXPECT_EQ(inner, (Size{300, 190}));
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, -40}));
  } else {
    EXPECT_EQ(inner, (Size{380, 120}));
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, 0}));
  }
}

// In verticalLeft the view's top is 150, so the centres are at 150 - 25 = 125, 150 - 50 - 10 - 40
// = 50 and 150 - 150 - 20 = -20, with x at half of each width. In horizontalTop, x is 50, 110 +
// 100 = 210 and 320 + 30 = 350, with y at 120 minus half of each height. A gravity for the other
// axis gives the same centres as left in a vertical list and as top in a horizontal one.
INSTANTIATE_TEST_SUITE_P(Gravities, ListLayout,
                         ::testing::Values(LayoutCase{"verticalLeft",
                                                      Direction::VERTICAL,
                                                      Gravity::LEFT,
                                                      {{50, 125}, {100, 50}, {30, -20}}},
                                           LayoutCase{"verticalRight",
                                                      Direction::VERTICAL,
                                                      Gravity::RIGHT,
                                                      {{250, 125}, {200, 50}, {270, -20}}},
                                           LayoutCase{"verticalCentre",
                                                      Direction::VERTICAL,
                                                      Gravity::CENTER_HORIZONTAL,
                                                      {{150, 125}, {150, 50}, {150, -20}}},
                                           LayoutCase{"verticalWithAcrossGravity",
                                                      Direction::VERTICAL,
                                                      Gravity::CENTER_VERTICAL,
                                                      {{50, 125}, {100, 50}, {30, -20}}},
                                           LayoutCase{"horizontalTop",
                                                      Direction::HORIZONTAL,
                                                      Gravity::TOP,
                                                      {{50, 95}, {210, 80}, {350, 100}}},
                                           LayoutCase{"horizontalBottom",
                                                      Direction::HORIZONTAL,
                                                      Gravity::BOTTOM,
                                                      {{50, 25}, {210, 40}, {350, 20}}},
                                           LayoutCase{"horizontalCentre",
                                                      Direction::HORIZONTAL,
                                                      Gravity::CENTER_VERTICAL,
                                                      {{50, 60}, {210, 60}, {350, 60}}},
                                           LayoutCase{"horizontalWithAcrossGravity",
                                                      Direction::HORIZONTAL,
                                                      Gravity::CENTER_HORIZONTAL,
                                                      {{50, 95}, {210, 80}, {350, 100}}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListLayoutTest, ShortListStartsAtTheTopOfItsView) {
  // The items need only 190 of these 400, so the container is stretched to the size of the view
  // and there is nothing to scroll.
  list->setContentSize({300, 400});
  driver.runScene(scene);
  EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 400}));
  EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, 0}));
  // The first item's top edge touches the view's top edge (30 + 400).
  EXPECT_FLOAT_EQ(centre(0).y + 25, 430);
}

TEST_F(ListLayoutTest, ScaledItemsTakeTheirScaledSizeAndNegativeMarginsOverlap) {
  // As the decoration bar does: half-size buttons overlapping by 50.
  auto* bar = ListView::create();
  // The picture is 200 x 80, which the scale of 0.5 brings down to 100 x 40.
  for (int i = 0; i < 3; ++i) {
    auto* button = Button::create(file(1), file(1));
    button->setScale(0.5f);
    bar->pushBackCustomItem(button);
  }
  bar->setItemsMargin(-50);
  bar->setGravity(Gravity::CENTER_VERTICAL);
  bar->setContentSize({400, 100});
  bar->setDirection(Direction::HORIZONTAL);
  scene->addChild(bar);
  driver.runScene(scene);
  // Each is 100 x 40 on screen; they start 100 - 50 = 50 apart.
  std::vector<Vec2> centres;
  // These are positions inside the container, not world points. They match the expected centres
  // because a button's position is its middle.
  for (Node* item : bar->getItems()) centres.push_back(item->getPosition());
  expectCentres(centres, {{50, 50}, {100, 50}, {150, 50}});
  // The overlapping row is only 100 + 50 + 50 = 200 long, so the container keeps the view's 400.
  EXPECT_EQ(bar->getInnerContainerSize(), (Size{400, 100}));
}

TEST_F(ListLayoutTest, RefreshViewPicksUpAChangedItem) {
  list->setContentSize({300, 150});
  driver.runScene(scene);
  // The scale changes behind the list's back; refreshView() then has to lay out at once, since no
  // frame runs before the values are read. The new height is 100 + 10 + 80 + 10 + 40 = 240, and y
  // is 150 - 240 = -90.
  list->getItem(0)->setScale(2);
  list->refreshView();
  // The first item is now 100 high; the others follow it down, and the list still shows its top.
  EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 240}));
  EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, -90}));
  EXPECT_NEAR(centre(0).y, 30 + 150 - 50, 1e-3);
  EXPECT_NEAR(centre(1).y, 30 + 150 - 100 - 10 - 40, 1e-3);
}

TEST_F(ListLayoutTest, InsertingAndRemovingItemsLaysThemOutAgain) {
  list->setContentSize({300, 400});
  list->setGravity(Gravity::LEFT);
  driver.runScene(scene);
  // The 60 x 40 picture becomes the first item and pushes the old first one down by 40 + 10. The
  // view's top is at 30 + 400 = 430 in world space.
  list->insertCustomItem(ImageView::create(file(2)), 0);
  ASSERT_EQ(list->getItemCount(), 4u);
  EXPECT_NEAR(centre(0).y, 430 - 20, 1e-3);
  EXPECT_NEAR(centre(1).y, 430 - 40 - 10 - 25, 1e-3);
  // Indices close up after a removal, so the second call takes the original first item. The 200 x
  // 80 picture is left on top, its centre 40 below the edge.
  list->removeItem(0);
  list->removeItem(0);
  ASSERT_EQ(list->getItemCount(), 2u);
  EXPECT_NEAR(centre(0).y, 430 - 40, 1e-3);
  // Removed items must leave the container's children as well as the item list, or they would
  // still be drawn.
  EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 2u);
  list->removeAllItems();
  EXPECT_EQ(list->getItemCount(), 0u);
  EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListLayoutTest, ItemWithAParentIsRefused) {
  auto* elsewhere = ImageView::create(file(0));
  scene->addChild(elsewhere);
  // An item that already has a parent is neither added nor moved: the count stays at 3 and the
  // scene keeps the node.
  list->pushBackCustomItem(elsewhere);
  EXPECT_EQ(list->getItemCount(), 3u);
  EXPECT_EQ(elsewhere->getParent(), scene);
}

TEST_F(ListLayoutTest, TextAreaTwiceTheListHeightMakesTheListScroll) {
  // copy_file throws when its source is missing, so this check comes first and gives a plain
  // failure.
  ASSERT_TRUE(
      std::filesystem::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
  std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                             folder.file("arial.ttf"));
  auto* panel = ListView::create();
  auto* text = Text::create("Our policy\nWe collect nothing.", "arial.ttf", 20);
  text->setTextAreaSize({250, 400});
  panel->pushBackCustomItem(text);
  panel->setContentSize({250, 200});
  panel->setBounceEnabled(true);
  // The layout is asked for before the panel is in a running scene, and it must still hold once
  // the scene runs.
  panel->refreshView();
  scene->addChild(panel);
  driver.runScene(scene);
  EXPECT_EQ(panel->getInnerContainerSize(), (Size{250, 400}));
  EXPECT_EQ(panel->getInnerContainerPosition(), (Vec2{0, -200}));
  // The first line sits at the top of what the list shows.
  const auto& lines = text->getLayout().getLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Our policy");
  // The baseline is measured upwards from the bottom of the text box. The panel sits at the
  // origin, so its view ends at y 200 and the first baseline lies one ascender below that.
  float firstBaseline = text->convertToWorldSpace({0, lines[0].baseline}).y;
  EXPECT_NEAR(firstBaseline, 200 - text->getFont()->getAscender(), 1e-3);
}

}  // namespace
