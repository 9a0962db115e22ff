/*
 * Sends simulated touches to a menu of picture items through a headless driver and checks which
 * callbacks run and which picture is shown. The fixture puts a touch-swallowing layer at z 0 and
 * the menu at z 1 of one scene. The item's callback and the layer's listener both append to one
 * journal, so its contents tell who took a touch. Tests arrange the item or the menu, call start()
 * to run the scene, send taps or separate down, move and up calls, and then compare the journal.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// An item 100 x 60 centred at (300, 500): its box spans x 250..350 and y 470..530.
constexpr Vec2 kItemCentre{300, 500};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::writePng(folder.file("btn.png"), 100, 60));
    ASSERT_TRUE(testsupport::writePng(folder.file("btn_on.png"), 100, 60));
    ASSERT_TRUE(testsupport::writePng(folder.file("btn_off.png"), 100, 60));
    // The picture names below are relative, so the data root has to point at the temporary folder
    // before the item is created.
    FileUtils::getInstance().setDataRoot(folder.path());
    scene = Scene::create();
    addSwallowingLayer();
    item = MenuItemImage::create("btn.png", "btn_on.png", "btn_off.png",
                                 [this](Ref*) { journal.push_back("item"); });
    item->setPosition(kItemCentre);
    menu = Menu::create(item);
    scene->addChild(menu, 1);
  }

  // A full-screen layer below the menu that claims and swallows every touch it is offered.
  void addSwallowingLayer() {
    auto* layer = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, which is why a tap that falls through to the layer leaves
    // two entries, "layer:began" and "layer:ended". A journal without them shows that the menu
    // kept the touch.
    listener->onTouchBegan = [this](Touch*, Event*) {
      journal.push_back("layer:began");
      return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { journal.push_back("layer:ended"); };
    // The listener takes its priority from the layer's place in the scene, so the menu at z 1 is
    // asked before the layer at z 0.
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                         layer);
    scene->addChild(layer, 0);
  }

  void start() { driver.runScene(scene); }

  // Which of the item's pictures is visible.
  std::string shownPicture() const {
    // The names of all visible children are joined, so two pictures visible at once give a longer
    // string and none gives an empty one. Comparing with a single file name therefore also proves
    // that nothing else is shown.
    std::string shown;
    for (Node* child : item->getChildren())
      if (child->isVisible()) shown += child->getPictureFile();
    return shown;
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Scene* scene = nullptr;
  MenuItemImage* item = nullptr;
  Menu* menu = nullptr;
  std::vector<std::string> journal;
};

struct TapCase {
  const char* name;
  Vec2 point;
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MenuAboveLayer : public MenuTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MenuAboveLayer, TakesTouchesOnItsItemsOnly) {
  start();
  driver.tap(GetParam().point.x, GetParam().point.y);
  EXPECT_EQ(journal, GetParam().expected);
}

const std::vector<std::string> kItemFired{"item"};
const std::vector<std::string> kLayerGotIt{"layer:began", "layer:ended"};

// The box ends at x 350 and starts at y 470. So (349, 529) is one point inside two edges at once,
// while (351, 500) and (300, 469) are one point outside. "Below" means a smaller y, since y grows
// upwards.
INSTANTIATE_TEST_SUITE_P(Points, MenuAboveLayer,
                         ::testing::Values(TapCase{"centre", kItemCentre, kItemFired},
                                           TapCase{"nearCorner", {349, 529}, kItemFired},
                                           TapCase{"justRight", {351, 500}, kLayerGotIt},
                                           TapCase{"justBelow", {300, 469}, kLayerGotIt},
                                           TapCase{"farAway", {40, 40}, kLayerGotIt}),
                         [](const auto& p) { return std::string(p.param.name); });

struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, moves through the others, up at the last
  std::vector<std::string> expected;
};

void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

class MenuGesture : public MenuTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(MenuGesture, CallbackFiresOnlyWhenTheTouchEndsOnTheItem) {
  start();
  const auto& path = GetParam().path;
  // The path needs at least one point, because front() and back() are read without a check.
  driver.touchDown(path.front().x, path.front().y);
  for (size_t i = 1; i < path.size(); ++i) {
    driver.advanceFrames(1);
    driver.touchMove(path[i].x, path[i].y);
  }
  // The finger lifts where the last move left it, so the last point alone decides whether the
  // touch ends on the item.
  driver.touchUp(path.back().x, path.back().y);
  EXPECT_EQ(journal, GetParam().expected);
  // This holds for every path: whether the callback ran, the touch slid off or the item never had
  // it, no selection may be left behind.
  EXPECT_FALSE(item->isSelected());
}

// x 400 is 50 past the item's right edge. In "slidesOff" the journal stays empty because the menu
// claimed the touch at the start, so the layer hears nothing of it. In "beganBeside" the layer
// claimed it, and ending on the item does not hand it over.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuGesture,
    ::testing::Values(Gesture{"stays", {kItemCentre, {320, 510}}, {"item"}},
                      Gesture{"slidesOff", {kItemCentre, {400, 500}}, {}},
                      Gesture{"slidesOffAndBack", {kItemCentre, {400, 500}, {310, 505}}, {"item"}},
                      Gesture{"beganBeside", {{400, 500}, kItemCentre}, kLayerGotIt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, ItemShowsItsSelectedPictureWhileTheFingerIsOnIt) {
  start();
  EXPECT_EQ(shownPicture(), "btn.png");
  driver.touchDown(kItemCentre.x, kItemCentre.y);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), item);
  EXPECT_EQ(shownPicture(), "btn_on.png");
  // x 420 is off the item and the later y 490 is back inside 470..530, so one touch deselects and
  // selects the item again without a new touch down.
  driver.touchMove(420, 500);
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(shownPicture(), "btn.png");
  driver.touchMove(300, 490);
  EXPECT_EQ(shownPicture(), "btn_on.png");
  // The touch is cancelled while it is on the item. An up at this point would fire the callback,
  // but a cancel only takes the selection back, so the journal stays empty.
  driver.touchCancel(300, 490);
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(shownPicture(), "btn.png");
  EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, EachPictureIsASpriteChildAndOnlyTheShownOneIsVisible) {
  start();
  ASSERT_EQ(item->getChildrenCount(), 3u);
  for (Node* child : item->getChildren()) EXPECT_EQ(child->getDescription(), "Sprite");
  // Passing true limits the search to visible nodes. Without it "btn_on.png" is found as well,
  // which shows that the hidden picture stays in the tree as a child.
  EXPECT_EQ(driver.findByPicture("btn.png", true).size(), 1u);
  EXPECT_TRUE(driver.findByPicture("btn_on.png", true).empty());
  EXPECT_EQ(driver.findByPicture("btn_on.png").size(), 1u);
  EXPECT_EQ(item->getEnabledState(), true);
  item->setEnabled(false);
  EXPECT_EQ(item->getEnabledState(), false);
  // The enabled state is an optional value: an item fills it in, while a menu gives nullopt.
  EXPECT_EQ(menu->getEnabledState(), std::nullopt);
  EXPECT_EQ(shownPicture(), "btn_off.png");
  // The pictures cover the item exactly, so their world centre is the item's.
  Node* shown = driver.findByPicture("btn_off.png", true).front();
  // The point (50, 30) is the middle of the 100 x 60 picture in its own space.
  Vec2 centre = shown->convertToWorldSpace({50, 30});
  EXPECT_FLOAT_EQ(centre.x, kItemCentre.x);
  EXPECT_FLOAT_EQ(centre.y, kItemCentre.y);
}

struct BlockedCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, so the cases that block the menu
  // reach it through the item's parent.
  void (*block)(MenuItem*);
};

void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class BlockedItem : public MenuTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedItem, TakesNothingAndTheTouchFallsThrough) {
  // The block is applied before the scene runs, so the touch meets it from the start and the layer
  // receives the whole tap.
  GetParam().block(item);
  start();
  driver.tap(kItemCentre.x, kItemCentre.y);
  EXPECT_EQ(journal, kLayerGotIt);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BlockedItem,
    ::testing::Values(
        BlockedCase{"disabled", [](MenuItem* i) { i->setEnabled(false); }},
        BlockedCase{"hidden", [](MenuItem* i) { i->setVisible(false); }},
        BlockedCase{"scaledToZero", [](MenuItem* i) { i->setScale(0); }},
        BlockedCase{"menuDisabled",
                    [](MenuItem* i) { static_cast<Menu*>(i->getParent())->setEnabled(false); }},
        BlockedCase{"menuHidden", [](MenuItem* i) { i->getParent()->setVisible(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, ItemDisabledDuringTheTouchDoesNotFire) {
  start();
  driver.touchDown(kItemCentre.x, kItemCentre.y);
  // The item has already claimed the touch here. Disabling it stops the callback, yet the touch
  // does not pass to the layer, so neither of them writes to the journal.
  item->setEnabled(false);
  driver.touchUp(kItemCentre.x, kItemCentre.y);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, TopmostEnabledItemUnderTheTouchWins) {
  auto* above =
      MenuItemImage::create("btn.png", "btn.png", [this](Ref*) { journal.push_back("above"); });
  // The second item is centred at x 340 and spans 290..390, overlapping the first one's 250..350.
  // A tap at x 320 hits both and goes to the item added later, a tap at x 280 hits only the first.
  // Once the upper item is disabled, x 320 reaches the one beneath.
  above->setPosition(kItemCentre + Vec2{40, 0});
  menu->addChild(above);
  start();
  driver.tap(kItemCentre.x + 20, kItemCentre.y);
  driver.tap(kItemCentre.x - 20, kItemCentre.y);
  above->setEnabled(false);
  driver.tap(kItemCentre.x + 20, kItemCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"above", "item", "item"}));
}

TEST_F(MenuTest, ItemBoxesAreTakenInTheMenusOwnSpace) {
  // Moved by (100, 50) and scaled by 2: the item at (50, 50) covers world x 100..300, y 90..210.
  menu->setPosition(100, 50);
  menu->setScale(2);
  item->setPosition(50, 50);
  start();
  // x 290 lies inside the scaled box, though it would be outside if the menu's scale were ignored.
  // x 310 is 10 past its right edge and goes to the layer.
  driver.tap(290, 200);
  driver.tap(310, 150);
  EXPECT_EQ(journal, (std::vector<std::string>{"item", "layer:began", "layer:ended"}));
}

TEST_F(MenuTest, MenuOpacityCascadesToTheItemsPictures) {
  start();
  menu->setOpacity(128);
  for (Node* child : item->getChildren()) EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  item->setCallback([this](Ref* sender) {
    journal.push_back(sender == item ? "item" : "other");
    // The menu leaves the scene while its own touch is still being handled, so the dispatch has to
    // survive losing the node it is working on.
    menu->removeFromParent();
  });
  start();
  driver.tap(kItemCentre.x, kItemCentre.y);
  // A frame passes so that objects waiting for the end of the frame are released before the second
  // tap, which then finds only the layer.
  driver.advanceFrames(1);
  driver.tap(kItemCentre.x, kItemCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"item", "layer:began", "layer:ended"}));
}

TEST_F(MenuTest, MenuRemovedAndAddedAgainStillTakesTouches) {
  start();
  // The extra reference keeps the menu alive between removal and re-adding, when the scene no
  // longer holds it.
  RefPtr<Menu> keep(menu);
  menu->removeFromParent();
  scene->addChild(menu, 1);
  driver.tap(kItemCentre.x, kItemCentre.y);
  EXPECT_EQ(journal, kItemFired);
}

TEST_F(MenuTest, ItemWithAMissingPictureIsReportedAndTakesNothing) {
  auto* missing =
      MenuItemImage::create("nope.png", "nope.png", [this](Ref*) { journal.push_back("missing"); });
  missing->setPosition(100, 100);
  menu->addChild(missing);
  start();
  // The tap hits the exact position of the item whose picture is missing. It has nothing to hit
  // there, so the layer gets the touch.
  driver.tap(100, 100);
  EXPECT_TRUE(driver.hasLogLine("missing file: nope.png"));
  EXPECT_EQ(journal, kLayerGotIt);
}

TEST_F(MenuTest, NoSelectedPictureKeepsTheNormalOneWhilePressed) {
  auto* plain = MenuItemImage::create("btn.png", "", [](Ref*) {});
  plain->setPosition(100, 100);
  menu->addChild(plain);
  start();
  // An empty selected name adds no child, so the normal picture is the only one and has to stay
  // visible while the item is selected.
  ASSERT_EQ(plain->getChildrenCount(), 1u);
  driver.touchDown(100, 100);
  EXPECT_TRUE(plain->isSelected());
  EXPECT_TRUE(plain->getNormalImage()->isVisible());
  driver.touchUp(100, 100);
  EXPECT_FALSE(driver.hasLogLine("missing file: "));
}

}  // namespace
