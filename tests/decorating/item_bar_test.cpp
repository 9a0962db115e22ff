// The item bar: which touches open, close and replace it, what each category lists and how, and
// what a pick does.
#include <map>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using engine::Vec2;

namespace {

// Opens, closes and replaces the bar by touches and checks the list it shows, the session flags
// and picked numbers, the sounds and the log. The category on show is worked out from the first
// item's picture rather than from the session, so the flags can be tested against what the player
// sees. Tables drive the touch sequences, the look of each category and the picks. The last
// fixture runs with drawing on, because it asks which pictures are already uploaded before a bar
// opens.
class ItemBar : public decoratingtest::DecorationTest {
 protected:
  // The category the open bar lists, read from its first item's picture; 0 when closed.
  int shownBar() const {
    DecorItems* open = bar();
    if (!open) return 0;
    const std::string picture = barItem(1)->getNormalPicture()->getPictureFile();
    if (picture == "DS_alfa1.png") return Decoration::kLetters;
    if (picture == "DS_funny1.png") return Decoration::kFunnies;
    if (picture == "DS_sweet1.png") return Decoration::kSweets;
    // An unknown picture gives a value that matches neither a closed bar nor a category, so a
    // comparison fails instead of passing by chance.
    return -1;
  }
  // bar() looks up a single child by tag and would hide a second bar left behind by a replacement,
  // so this goes through all the children.
  size_t barsOnScreen() const {
    size_t n = 0;
    for (engine::Node* child : d->getChildren()) n += dynamic_cast<DecorItems*>(child) != nullptr;
    return n;
  }
};

// One touch a letter: L, F, S a category button, T the theme button, P a pick of item 3.
struct Sequence {
  // Used as the test's name suffix, so it must be unique and free of spaces and dashes.
  const char* name;
  const char* touches;
  // Needs one entry for each character of touches, as both are read with the same index. Letters
  // are 1, funnies 2 and sweets 3.
  std::vector<int> barAfter;  // the category shown after each touch, 0 for closed
};

class BarSequence : public ItemBar, public ::testing::WithParamInterface<Sequence> {};

TEST_P(BarSequence, OpensClosesAndReplacesByTheCategoryOfThePreviousTouch) {
  const Sequence& sequence = GetParam();
  start();
  size_t opened = 0;
  for (size_t i = 0; sequence.touches[i]; ++i) {
    switch (sequence.touches[i]) {
      case 'L':
        touchCategory(Decoration::kLetters);
        break;
      case 'F':
        touchCategory(Decoration::kFunnies);
        break;
      case 'S':
        touchCategory(Decoration::kSweets);
        break;
      case 'T':
        tapOn(d->themeButton);
        break;
      case 'P':
        // A pick needs an open bar, so P has to follow a touch that leaves one showing.
        pick(3);
        break;
    }
    int after = shownBar();
    // A category touch that ends with a bar on show opened or replaced one. For LFF that is 2: L
    // opens, the first F replaces, the second F closes and is not counted.
    if (std::string("LFS").find(sequence.touches[i]) != std::string::npos && after != 0) ++opened;
    EXPECT_EQ(after, sequence.barAfter[i]) << "after touch " << i + 1;
    EXPECT_EQ(session().itemBarShown, after != 0) << "after touch " << i + 1;
    EXPECT_LE(barsOnScreen(), 1u);
    driver.advanceFrames(2);
  }
  EXPECT_EQ(timesPlayed("Sounds/menuMove.wav"), opened) << "every opening, replacements too";
}

// After each kind of closing, the same category button opens the bar again: LLL closes by the
// button itself, FTF by the theme button and SPS by a pick.
INSTANTIATE_TEST_SUITE_P(Touches, BarSequence,
                         ::testing::Values(Sequence{"Open", "L", {1}},
                                           Sequence{"SameAgainCloses", "LL", {1, 0}},
                                           Sequence{"ThirdTimeOpensAgain", "LLL", {1, 0, 1}},
                                           Sequence{"OtherCategoryReplaces", "LF", {1, 2}},
                                           Sequence{"ReplacedThenSameCloses", "LFF", {1, 2, 0}},
                                           Sequence{"BackAndForth", "SFS", {3, 2, 3}},
                                           Sequence{"ThemeCloses", "FT", {2, 0}},
                                           Sequence{"ThemeThenSameOpens", "FTF", {2, 0, 2}},
                                           Sequence{"PickCloses", "SP", {3, 0}},
                                           Sequence{"PickThenSameOpens", "SPS", {3, 0, 3}},
                                           Sequence{"ThemeWithNothingOpen", "TS", {0, 3}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemBar, TwoFingersOnTheSameButtonKeepTheBarOpen) {
  start();
  Vec2 letters = worldCentre(d->letterButton);
  driver.touchDown(letters.x, letters.y, 0);
  driver.advanceFrames(1);
  // The second finger goes down before the first lifts, under its own finger number, so the two
  // touches overlap.
  driver.touchDown(letters.x, letters.y, 1);
  EXPECT_EQ(shownBar(), Decoration::kLetters)
      << "the first touch has not ended, so this one is compared with the touch before it";
  driver.touchUp(letters.x, letters.y, 0);
  driver.touchUp(letters.x, letters.y, 1);
  EXPECT_EQ(timesPlayed("Sounds/menuMove.wav"), 2u) << "rebuilt, not closed";
  // With both fingers up, an ordinary touch on the same button closes the bar again.
  touchCategory(Decoration::kLetters);
  EXPECT_EQ(shownBar(), 0);
}

struct Look {
  int category;
  // Starts the picture file names and also serves as the test's name suffix.
  const char* prefix;
  float scale;
  // The gap between neighbours after scaling. A negative one makes their boxes overlap.
  float margin;
};

class BarLook : public ItemBar, public ::testing::WithParamInterface<Look> {};

TEST_P(BarLook, ListsTheThirtySixItemsOfTheCategoryInAHorizontalList) {
  const Look& look = GetParam();
  start();
  touchCategory(look.category);
  DecorItems* open = bar();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->getLocalZOrder(), Decoration::kItemBarZ);
  EXPECT_EQ(open->getTag(), Decoration::kItemBarTag);
  ASSERT_NE(open->itemsBar, nullptr);
  EXPECT_EQ(open->itemsBar->getPictureFile(), "DS_items_bar.png");
  EXPECT_EQ(open->itemsBar->getTag(), DecorItems::kBarPictureTag);
  // The bar is centred across the 621-wide screen, at 82% of its height: x = 310.5, y = 905.28.
  EXPECT_EQ(open->itemsBar->getPosition(), Vec2(310.5f, static_cast<float>(0.82 * 1104)));

  engine::ui::ListView* list = open->itemsList;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getParent(), open->itemsBar);
  EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(list->getGravity(), engine::ui::ListView::Gravity::CENTER_VERTICAL);
  EXPECT_EQ(list->getContentSize(), open->itemsBar->getContentSize());
  EXPECT_EQ(list->getBoundingBox().origin, Vec2(0, 0)) << "on the bar's lower-left corner";
  EXPECT_EQ(list->getItemsMargin(), look.margin);
  ASSERT_EQ(list->getItemCount(), 36u);
  for (int n = 1; n <= 36; ++n) {
    // Items are numbered from 1 in tags and file names, while the list counts from 0; barItem
    // takes off the one, so item 36 is list entry 35.
    engine::ui::Button* item = barItem(n);
    const std::string picture = look.prefix + std::to_string(n) + ".png";
    EXPECT_EQ(item->getTag(), n);
    EXPECT_TRUE(item->isTouchEnabled());
    EXPECT_EQ(item->getNormalPicture()->getPictureFile(), picture);
    ASSERT_NE(item->getPressedPicture(), nullptr);
    EXPECT_EQ(item->getPressedPicture()->getPictureFile(), picture);
    EXPECT_EQ(item->getDisabledPicture(), nullptr);
    EXPECT_EQ(item->getScale(), look.scale);
    // The file name alone would match even if the picture had not been found, so the log is
    // checked too.
    EXPECT_FALSE(driver.hasLogLine("missing file: " + picture));
  }
  // Item 1 starts the list, and each item follows the one before by its width and the margin.
  engine::Rect first = barItem(1)->getBoundingBox();
  engine::Rect second = barItem(2)->getBoundingBox();
  EXPECT_NEAR(first.getMinX(), 0, 1e-3);
  // If item 1 ended at x = 120, item 2 would start at 135 with the margin of 15 and at 70 with the
  // margin of -50.
  EXPECT_NEAR(second.getMinX() - first.getMaxX(), look.margin, 1e-3);
  EXPECT_NEAR(first.getMidY(), 0.5f * list->getContentSize().height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Categories, BarLook,
                         ::testing::Values(Look{Decoration::kLetters, "DS_alfa", 1.0f, 15},
                                           Look{Decoration::kFunnies, "DS_funny", 0.5f, -50},
                                           Look{Decoration::kSweets, "DS_sweet", 1.0f, 15}),
                         [](const auto& row) { return std::string(row.param.prefix); });

struct Pick {
  int category;
  int item;
};

class BarPick : public ItemBar, public ::testing::WithParamInterface<Pick> {};

TEST_P(BarPick, StoresTheNumberForItsCategoryOnlyAndClosesTheBar) {
  const Pick& p = GetParam();
  start([](SessionManager& s) {
    // Three different numbers that none of the picks below use, so a pick stored under the wrong
    // category, or not stored, cannot go unnoticed.
    s.letterItem = 11;
    s.funnyItem = 12;
    s.sweetItem = 13;
    // Set beforehand, so that finding it false after the category touch shows that it was cleared.
    s.spareBarActive = true;
  });
  touchCategory(p.category);
  EXPECT_FALSE(session().spareBarActive) << "cleared with the category flags";
  EXPECT_FALSE(session().itemPicked);
  // Marks where the log stands, so that just the lines of the pick are compared below.
  size_t lines = driver.logLines().size();
  pick(p.item);
  EXPECT_EQ(session().letterItem, p.category == Decoration::kLetters ? p.item : 11);
  EXPECT_EQ(session().funnyItem, p.category == Decoration::kFunnies ? p.item : 12);
  EXPECT_EQ(session().sweetItem, p.category == Decoration::kSweets ? p.item : 13);
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_FALSE(session().itemBarShown);
  EXPECT_TRUE(session().itemPicked);
  std::vector<std::string> since(driver.logLines().begin() + static_cast<long>(lines),
                                 driver.logLines().end());
  // The whole list is compared in order, so an extra log line during a pick fails too. The first
  // line comes as the touch begins and the last as it ends; letters write one more in between.
  std::vector<std::string> expected = {"Going back ..."};
  if (p.category == Decoration::kLetters) expected.push_back("Entering in helper type button");
  expected.push_back("Going IN ...");
  EXPECT_EQ(since, expected) << "began, then ended";
}

// pick() scrolls to the right end for numbers above 5, so 5 is tapped without scrolling and 36
// after it.
INSTANTIATE_TEST_SUITE_P(
    Items, BarPick,
    ::testing::Values(Pick{Decoration::kLetters, 1}, Pick{Decoration::kLetters, 4},
                      Pick{Decoration::kFunnies, 2}, Pick{Decoration::kFunnies, 36},
                      Pick{Decoration::kSweets, 36}, Pick{Decoration::kSweets, 5}));

TEST_F(ItemBar, ADragThatScrollsTheListPicksNothing) {
  start([](SessionManager& s) { s.sweetItem = 9; });
  touchCategory(Decoration::kSweets);
  Vec2 from = worldCentre(barItem(3));
  float startX = bar()->itemsList->getInnerContainerPosition().x;
  // The finger goes down on item 3 and drags 200 units to the left. The button sees the touch
  // begin, but the list takes it over for scrolling, so it must not end as a pick.
  driver.drag(from, from - Vec2{200, 0}, 0.3);
  driver.advanceFrames(kSecond);
  // Scrolling towards later items moves the inner container left, so its x falls. More than half
  // the dragged distance is enough to pass.
  EXPECT_LT(bar()->itemsList->getInnerContainerPosition().x, startX - 100) << "it scrolled";
  EXPECT_EQ(session().sweetItem, 9);
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 0u);
  EXPECT_NE(bar(), nullptr);
  EXPECT_TRUE(driver.hasLogLine("Going back ..."));
  EXPECT_FALSE(driver.hasLogLine("Going IN ..."));
  EXPECT_TRUE(session().placedItems->empty()) << "the touch never reached the candy";
}

TEST_F(ItemBar, ATouchOnTheBarIsTheBarsAlone) {
  start();
  touchCategory(Decoration::kLetters);
  // Nothing is stuck on yet, hence the size 0. The screen writes this line for touches that reach
  // it, so an unchanged count means the bar kept the tap to itself.
  size_t screenTouches = driver.countLogLines("ItemsArray Size: 0");
  size_t clicks = timesPlayed("Sounds/click.mp3");
  tapOn(barItem(2));
  EXPECT_EQ(driver.countLogLines("ItemsArray Size: 0"), screenTouches);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks);
  // Shows that the tap did arrive at the item, which makes the unchanged counts above meaningful.
  EXPECT_EQ(session().letterItem, 2);
}

TEST_F(ItemBar, BeforeAnyPickATapOnTheCandyAttachesItemOneOfTheCategoryTouched) {
  start();
  touchCategory(Decoration::kFunnies);
  // The second touch closes the bar without a pick, leaving the category chosen and its item
  // number as the fresh session record set it.
  touchCategory(Decoration::kFunnies);
  MakerItem* item = attachAt(candyPoint(4));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemSprite->getPictureFile(), "DS_funny1.png");
}

// The decorating screen decodes, as it is made, the pictures of the items each category's bar
// shows as it opens, and only those: opening a bar waits for no decoding of what comes into
// view, and the dozens of items further along decode only once a bar lists them.
class ItemBarPictures : public decoratingtest::DecorationTest {
 protected:
  // Rendering is on because a picture counts as ready here once its texture is uploaded.
  ItemBarPictures() : DecorationTest(true) {}
  // The node's box in the world.
  static engine::Rect worldBox(const engine::Node* node) {
    // Works from two opposite corners, with the minimum and absolute difference keeping the box
    // positive when a node is mirrored. That holds for upright nodes; a slanted one would need all
    // four corners.
    engine::Size size = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace({0, 0});
    engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

TEST_F(ItemBarPictures, WhatABarShowsAsItOpensIsDecodedBeforeAnyBarOpens) {
  // launch() and not start(), so the pictures are looked up before the frames that lead to the
  // first touch.
  launch();
  ASSERT_NE(driver.graphics(), nullptr);
  engine::TextureCache& cache = *engine::Director::getInstance().getTextureCache();
  const std::pair<int, std::string> categories[] = {{Decoration::kLetters, "DS_alfa"},
                                                    {Decoration::kFunnies, "DS_funny"},
                                                    {Decoration::kSweets, "DS_sweet"}};
  // Filled before any bar opens, because opening one can load pictures itself; asking the cache
  // later could no longer tell which were ready ahead.
  std::map<std::string, bool> readyAtLaunch;
  for (const auto& [category, prefix] : categories)
    for (int n = 1; n <= DecorItems::kItems; ++n) {
      std::string name = prefix + std::to_string(n) + ".png";
      engine::Texture2D* picture = cache.getTextureForKey(name);
      // A picture missing from the cache and one loaded but not yet uploaded both count as not
      // ready.
      readyAtLaunch[name] = picture && picture->isUploaded();
    }
  driver.advanceFrames(decoratingtest::kTouchesFrom);
  for (const auto& [category, prefix] : categories) {
    SCOPED_TRACE(prefix);
    // From the second round on, this touch replaces the bar of the category before.
    touchCategory(category);
    driver.advanceFrames(kSecond);
    ASSERT_NE(bar(), nullptr);
    // The list has the same size and corner as the bar picture, so this box is the window through
    // which items are seen.
    engine::Rect shown = worldBox(bar()->itemsBar);
    size_t inView = 0, notAhead = 0;
    for (int n = 1; n <= DecorItems::kItems; ++n) {
      std::string name = prefix + std::to_string(n) + ".png";
      // An item that is partly in view counts as shown, so its picture must have been ready as
      // well.
      if (worldBox(barItem(n)).intersectsRect(shown)) {
        ++inView;
        EXPECT_TRUE(readyAtLaunch[name]) << name << " shows as the bar opens";
      } else if (!readyAtLaunch[name]) {
        ++notAhead;
      }
    }
    // Without this, a layout with no item in view would skip the readiness checks and still pass.
    EXPECT_GE(inView, 5u);
    // With 36 items in a category, this leaves at most 11 that are in view or were ready ahead.
    EXPECT_GE(notAhead, 25u) << "the items out of view are not decoded ahead";
  }
}

}  // namespace
