// Decorations stuck on the candy: where a tap puts them, which one is selected, dragging, and the
// taps that attach nothing.
#include <array>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using engine::Vec2;

namespace {

// Plays taps, drags and cancelled touches on the launched screen and compares the session record
// with the nodes on the screen. A test usually chooses a category and an item, then calls
// attachAt, which returns the new decoration, or null unless the tap added exactly one. placed()
// gives the record's order and onScreen() the draw order, so a decoration missing from either
// shows up. The last fixture launches with drawing on and checks pixels instead of nodes.
class Decorations : public decoratingtest::DecorationTest {};

TEST_F(Decorations, ATapOnTheCandyAttachesTheItemUnderTheFingerAndLaterOnesAreDrawnAbove) {
  start();
  choose(Decoration::kSweets, 4);
  // Taken after the choice, so that the difference below covers the two attaching taps alone.
  size_t clicks = timesPlayed("Sounds/click.mp3");
  MakerItem* first = attachAt(candyPoint(0));
  MakerItem* second = attachAt(candyPoint(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 2);
  EXPECT_EQ(driver.countLogLines("Entering TouchBegan after Decoration Item Selected"), 2u);
  EXPECT_EQ(driver.countLogLines("Sweet Attached"), 2u);
  for (MakerItem* item : {first, second}) {
    EXPECT_EQ(item->itemSprite->getPictureFile(), "DS_sweet4.png");
    EXPECT_EQ(item->getParent(), d);
    EXPECT_EQ(item->getLocalZOrder(), Decoration::kDecorationZ);
    // The decoration node stays at the origin and covers the screen; where it appears is the
    // position of its itemSprite, so the tests read and compare that one.
    EXPECT_EQ(item->getPosition(), Vec2(0, 0));
    EXPECT_EQ(item->getContentSize(), engine::Size(621, 1104)) << "a screen-sized layer";
    EXPECT_EQ(item->itemSprite->getScale(), 1.0f);
  }
  EXPECT_EQ(first->itemSprite->getPosition(), candyPoint(0));
  EXPECT_EQ(second->itemSprite->getPosition(), candyPoint(2));
  EXPECT_EQ(placed(), (std::vector<MakerItem*>{first, second}));
  EXPECT_EQ(onScreen(), (std::vector<MakerItem*>{first, second})) << "the later one on top";
  EXPECT_EQ(session().selectedItem, second->itemSprite);
  EXPECT_EQ(d->starBurst->getPosition(), candyPoint(2));
  EXPECT_TRUE(d->starBurst->isActive());
}

TEST_F(Decorations, EachCategoryAttachesItsOwnPictureAndLogLine) {
  start();
  struct Case {
    int category;
    int item;
    const char* picture;
    const char* line;
  };
  const Case cases[] = {{Decoration::kLetters, 3, "DS_alfa3.png", "Letter Attached"},
                        {Decoration::kFunnies, 5, "DS_funny5.png", "Funny Attached"},
                        {Decoration::kSweets, 2, "DS_sweet2.png", "Sweet Attached"}};
  // Steps of three give candy points 0, 3 and 6, the left column from top to bottom, 100 units
  // apart.
  int spot = 0;
  for (const Case& c : cases) {
    choose(c.category, c.item);
    MakerItem* item = attachAt(candyPoint(spot));
    spot += 3;
    ASSERT_NE(item, nullptr) << c.picture;
    EXPECT_EQ(item->itemSprite->getPictureFile(), c.picture);
    EXPECT_EQ(driver.countLogLines(c.line), 1u);
  }
  EXPECT_EQ(placed().size(), 3u);
}

TEST_F(Decorations, WithItemZeroATapWritesItsLineAndAttachesNothing) {
  start([](SessionManager& s) {
    s.letterItem = 0;
    s.funnyItem = 0;
  });
  // The first touch opens the bar and the second closes it, which leaves letters as the chosen
  // category without a pick that would replace the zero.
  touchCategory(Decoration::kLetters);
  touchCategory(Decoration::kLetters);
  tapAt(candyPoint(4));
  // The line is written although nothing is attached, so it cannot serve as proof of an
  // attachment; the checks on the record and the screen do that.
  EXPECT_EQ(driver.countLogLines("Letter Attached"), 1u);
  EXPECT_TRUE(placed().empty());
  EXPECT_TRUE(onScreen().empty());
  EXPECT_EQ(d->toolTray->getPosition(), trayOut()) << "nothing to edit";
}

TEST_F(Decorations, WithNoCategoryChosenATapOnTheCandyOnlyClicks) {
  start();
  tapAt(candyPoint(4));
  EXPECT_TRUE(driver.hasLogLine("Entering TouchBegan after Decoration Item Selected"));
  EXPECT_TRUE(placed().empty());
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
}

TEST_F(Decorations, ATapBesideTheCandyAttachesNothing) {
  start();
  choose(Decoration::kSweets, 1);
  engine::Rect body = d->shapeFill->getBoundingBox();
  // Both taps miss the bounding box by 5 units, one below its lower edge and one past its right
  // edge.
  tapAt({body.getMidX(), body.getMinY() - 5});
  tapAt({body.getMaxX() + 5, body.getMidY()});
  EXPECT_TRUE(placed().empty());
  EXPECT_FALSE(driver.hasLogLine("Entering TouchBegan after Decoration Item Selected"));
}

TEST_F(Decorations, ATouchOnADecorationSelectsItAndNeitherAttachesNorReachesTheScreen) {
  start();
  choose(Decoration::kLetters, 2);
  MakerItem* first = attachAt(candyPoint(0));
  MakerItem* second = attachAt(candyPoint(2));
  // The second decoration must hold the selection first, or the change to the first one below
  // would prove nothing.
  ASSERT_EQ(session().selectedItem, second->itemSprite);
  size_t screenTouches = driver.countLogLines("ItemsArray Size: 2");
  // Off centre on purpose: had the tap moved the decoration under the finger, its position would
  // differ by (10, -10).
  tapAt(candyPoint(0) + Vec2{10, -10});
  EXPECT_EQ(session().selectedItem, first->itemSprite);
  EXPECT_EQ(placed().size(), 2u);
  EXPECT_EQ(driver.countLogLines("ItemsArray Size: 2"), screenTouches);
  EXPECT_EQ(first->itemSprite->getPosition(), candyPoint(0)) << "a tap does not move it";
  EXPECT_FALSE(first->isDragging);
}

TEST_F(Decorations, OfTwoOverlappingDecorationsTheTopOneTakesTheTouch) {
  start();
  choose(Decoration::kSweets, 1);
  MakerItem* lower = attachAt(candyPoint(4));
  // Dragged away and back, so that the next tap attaches instead of grabbing it.
  driver.drag(candyPoint(4), candyPoint(0), 0.1);
  MakerItem* upper = attachAt(candyPoint(4));
  // This leaves the two centres 20 units apart, and the tap below lands halfway between them, 10
  // units from each, so the draw order has to decide.
  driver.drag(candyPoint(4), candyPoint(0) + Vec2{20, 0}, 0.1);
  ASSERT_NE(upper, nullptr);
  tapAt(candyPoint(0) + Vec2{10, 0});
  EXPECT_EQ(session().selectedItem, upper->itemSprite);
  EXPECT_EQ(lower->itemSprite->getPosition(), candyPoint(0));
}

TEST_F(Decorations, ADragMovesTheDecorationsCentreUnderTheFingerWithoutAGrabOffset) {
  start();
  choose(Decoration::kSweets, 6);
  MakerItem* item = attachAt(candyPoint(4));
  Vec2 grab = candyPoint(4) + Vec2{30, 25};
  driver.touchDown(grab.x, grab.y);
  EXPECT_TRUE(item->isDragging);
  driver.advanceFrames(1);
  // The finger is now (31, 25) from the decoration's old centre. Keeping the grab offset would
  // have moved the centre by just (1, 0), so the two behaviours give clearly different positions.
  driver.touchMove(grab.x + 1, grab.y);
  EXPECT_EQ(item->itemSprite->getPosition(), (grab + Vec2{1, 0}))
      << "its centre jumps to the finger";
  driver.advanceFrames(1);
  driver.touchMove(100, 200);
  EXPECT_EQ(item->itemSprite->getPosition(), Vec2(100, 200)) << "it may leave the candy";
  driver.advanceFrames(1);
  driver.touchUp(100, 200);
  EXPECT_FALSE(item->isDragging);
  driver.advanceFrames(1);
  // A move after the lift must find no drag left to continue; the decoration stays where it was
  // dropped.
  driver.touchMove(300, 300);
  EXPECT_EQ(item->itemSprite->getPosition(), Vec2(100, 200));
  EXPECT_EQ(placed().size(), 1u) << "a drag attaches nothing";
}

TEST_F(Decorations, ACancelledDragLetsGo) {
  start();
  choose(Decoration::kSweets, 6);
  MakerItem* item = attachAt(candyPoint(4));
  driver.touchDown(candyPoint(4).x, candyPoint(4).y);
  driver.advanceFrames(1);
  // A cancel arrives in place of a lift, so it has to end the drag as well, or later moves would
  // still carry the decoration.
  driver.touchCancel(candyPoint(4).x, candyPoint(4).y);
  EXPECT_FALSE(item->isDragging);
}

TEST_F(Decorations, WhileTheCandyIsEatenDecorationsRefuseTouches) {
  start();
  choose(Decoration::kSweets, 1);
  MakerItem* item = attachAt(candyPoint(4));
  // This second decoration takes the selection away from the first, so a touch that wrongly
  // selected the first one would show below.
  attachAt(candyPoint(0));
  session().eatingMode = true;
  driver.touchDown(candyPoint(4).x, candyPoint(4).y);
  EXPECT_FALSE(item->isDragging);
  driver.advanceFrames(1);
  driver.touchUp(candyPoint(4).x, candyPoint(4).y);
  EXPECT_NE(session().selectedItem, item->itemSprite);
  // Two were stuck on before eating began, and the refused touch attaches a third at the same
  // spot.
  EXPECT_EQ(placed().size(), 3u) << "the touch went through to the candy below";
}

TEST_F(Decorations, ManyDecorationsStayInTheOrderTheyWereStuckOn) {
  start();
  choose(Decoration::kLetters, 1);
  std::vector<MakerItem*> made;
  // candyPoint repeats after nine points; a tenth tap would land on the first decoration and
  // select it instead of attaching.
  for (int i = 0; i < 9; ++i) {
    MakerItem* item = attachAt(candyPoint(i));
    ASSERT_NE(item, nullptr) << i;
    made.push_back(item);
  }
  EXPECT_EQ(placed(), made);
  EXPECT_EQ(onScreen(), made);
  EXPECT_TRUE(driver.hasLogLine("ItemsArray Size: 8"));
}

class DecorationPixels : public decoratingtest::DecorationTest {
 protected:
  // Passing true turns rendering on, which the pixel reads depend on.
  DecorationPixels() : DecorationTest(true) {}

  // Turns a point in the 621 by 1104 design space into a pixel of the last frame. Design y grows
  // upwards while the rows are counted from the top, hence the flip: in a 621 by 1104 frame, y = 0
  // is row 1103. The point must lie inside the screen; y = 1104 would already give row -1.
  std::array<uint8_t, 4> pixelAt(Vec2 p) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(driver.graphics()->readPixels(rgba));
    int w = driver.graphics()->width();
    int h = driver.graphics()->height();
    int x = static_cast<int>(p.x * static_cast<float>(w) / 621);
    int y = h - 1 - static_cast<int>(p.y * static_cast<float>(h) / 1104);
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  }
};

TEST_F(DecorationPixels, ADecorationIsDrawnOverTheFrostAndGoesWhereItIsDragged) {
  // pixelAt uses the graphics without a check, so a run without them must stop here.
  ASSERT_NE(driver.graphics(), nullptr) << "the run draws";
  start();
  choose(Decoration::kSweets, 3);
  Vec2 spot = candyPoint(4);
  // The last check asks for exactly equal colours, so each sample is taken 300 frames after the
  // latest change, giving moving effects time to pass.
  driver.advanceFrames(kSecond * 5);
  auto bare = pixelAt(spot);
  attachAt(spot);
  driver.advanceFrames(kSecond * 5);
  auto decorated = pixelAt(spot);
  EXPECT_NE(decorated, bare) << "the decoration shows over the candy";
  driver.drag(spot, spot + Vec2{0, -150}, 0.2);
  driver.advanceFrames(kSecond * 5);
  EXPECT_EQ(pixelAt(spot), bare) << "the candy shows again where it left";
}

}  // namespace
