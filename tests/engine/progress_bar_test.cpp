/*
 * Checks which part of its picture a progress bar shows. BarTest writes two plain pictures into a
 * temporary folder; the case tables then set the midpoint, the change rate and the percentage, and
 * compare the shown rectangle in the content, counted from the bottom, or in the texture, counted
 * from the top. The remaining tests cover the limits of the percentage, what the bar takes from
 * its sprite and who keeps the sprite alive.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance().setDataRoot(folder.path());
    // A failed write ends the test here, before its body could use a picture that is not there.
    ASSERT_TRUE(testsupport::writePng(folder.file("fill.png"), 40, 100));
    ASSERT_TRUE(testsupport::writePng(folder.file("sheet.png"), 64, 128));
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
};

struct BarCase {
  const char* name;
  Vec2 midpoint;
  // How far each axis follows the percentage: at 0 the axis is shown whole, at 1 it shrinks with
  // it.
  Vec2 rate;
  float percentage;
  Rect visible;  // in the 40 × 100 content
};

class BarShapeTest : public BarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarShapeTest, ThePercentageUncoversItsPartOfThePicture) {
  const BarCase& c = GetParam();
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("fill.png"));
  ASSERT_NE(bar, nullptr);
  bar->setMidpoint(c.midpoint);
  bar->setBarChangeRate(c.rate);
  bar->setPercentage(c.percentage);
  expectRect(bar->getVisibleRect(), c.visible);
  // The picture is stored top row first: the content's bottom is the picture's last rows.
  Rect v = c.visible;
  // UpwardOneFifth shows the content from 0 to 20, which is the picture from row 100 - 20 = 80 on,
  // 20 rows high.
  expectRect(bar->getVisibleTextureRect(),
             {v.origin.x, 100 - v.getMaxY(), v.size.width, v.size.height});
}

// The shown part is centred on the midpoint, then moved back inside. OffCentreMidpoint: 50% of 40
// is 20, centred on 0.9 × 40 = 36 gives 26 to 46, moved back by 6 to 20 to 40. With a midpoint of
// 0 or 1 the bar thus grows from an edge.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarShapeTest,
    ::testing::Values(BarCase{"UpwardEmpty", {0, 0}, {0, 1}, 0, {0, 0, 40, 0}},
                      BarCase{"UpwardOneFifth", {0, 0}, {0, 1}, 20, {0, 0, 40, 20}},
                      BarCase{"UpwardFourFifths", {0, 0}, {0, 1}, 80, {0, 0, 40, 80}},
                      BarCase{"UpwardFull", {0, 0}, {0, 1}, 100, {0, 0, 40, 100}},
                      BarCase{"DownwardFromTheTop", {0, 1}, {0, 1}, 40, {0, 60, 40, 40}},
                      BarCase{"RightwardFromTheLeft", {0, 0}, {1, 0}, 25, {0, 0, 10, 100}},
                      BarCase{"LeftwardFromTheRight", {1, 0}, {1, 0}, 25, {30, 0, 10, 100}},
                      BarCase{"OutwardFromTheMiddle", {0.5f, 0.5f}, {1, 1}, 50, {10, 25, 20, 50}},
                      BarCase{"SidewaysFromTheMiddle", {0.5f, 0.5f}, {1, 0}, 50, {10, 0, 20, 100}},
                      // A midpoint near an edge slides the shown part back inside the picture.
                      BarCase{"OffCentreMidpoint", {0.9f, 0}, {1, 0}, 50, {20, 0, 20, 100}},
                      BarCase{"NoChangeRateShowsAll", {0, 0}, {0, 0}, 30, {0, 0, 40, 100}},
                      BarCase{"AbovePercentageIsFull", {0, 0}, {0, 1}, 150, {0, 0, 40, 100}},
                      BarCase{"BelowZeroIsEmpty", {0, 0}, {0, 1}, -20, {0, 0, 40, 0}}),
    [](const ::testing::TestParamInfo<BarCase>& param) { return param.param.name; });

TEST_F(BarTest, PercentageIsHeldWithinZeroToHundred) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("fill.png"));
  bar->setPercentage(60);
  bar->setPercentage(bar->getPercentage() + 20);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
  // 80 + 40 = 120 reads back as 100, so adding to the current value cannot run past the end.
  bar->setPercentage(bar->getPercentage() + 40);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  bar->setPercentage(-5);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(BarTest, ItTakesTheSpritesSizeAndPicture) {
  Sprite* fill = Sprite::create("fill.png");
  ProgressTimer* bar = ProgressTimer::create(fill);
  EXPECT_EQ(bar->getSprite(), fill);
  EXPECT_EQ(bar->getContentSize(), Size(40, 100));
  EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar->getPictureFile(), "fill.png");
  EXPECT_EQ(bar->getDescription(), "ProgressTimer");
  EXPECT_TRUE(bar->getChildren().empty()) << "the sprite is drawn by the bar, not as a child";
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  // Without a sprite there is no bar; the caller gets null.
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(BarTest, TheSpriteStaysAliveWithTheBar) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("fill.png"));
  // Only the bar is retained; if the sprite outlives the frame, it is the bar that holds it.
  bar->retain();
  driver.advanceFrames(1);  // the frame's pool lets go of the sprite
  ASSERT_NE(bar->getSprite(), nullptr);
  EXPECT_EQ(bar->getSprite()->getFileName(), "fill.png");
  // Balances the retain above; the bar must not be used after it.
  bar->release();
}

struct SubPictureCase {
  const char* name;
  bool flipX;
  bool flipY;
  Vec2 rate;
  Rect texture;  // in the 64 × 128 sheet, origin top-left
};

class SubPictureTest : public BarTest, public ::testing::WithParamInterface<SubPictureCase> {};

// A bar over the sheet's rectangle (10, 20, 40, 100), a quarter shown from the bottom-left.
TEST_P(SubPictureTest, TheTexturePartFollowsTheRectangleAndTheFlips) {
  const SubPictureCase& c = GetParam();
  Sprite* fill = Sprite::create("sheet.png", {10, 20, 40, 100});
  fill->setFlippedX(c.flipX);
  fill->setFlippedY(c.flipY);
  ProgressTimer* bar = ProgressTimer::create(fill);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate(c.rate);
  bar->setPercentage(25);
  expectRect(bar->getVisibleTextureRect(), c.texture);
}

// The rectangle covers x 10 to 50 and y 20 to 120. A quarter from the bottom starts at 120 - 25 =
// 95; flipped in y, the content's bottom shows the rectangle's top rows, from 20. Flipped in x,
// the left quarter comes from the right end, 50 - 10 = 40.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SubPictureTest,
    ::testing::Values(SubPictureCase{"Upward", false, false, {0, 1}, {10, 95, 40, 25}},
                      SubPictureCase{"UpwardFlippedY", false, true, {0, 1}, {10, 20, 40, 25}},
                      SubPictureCase{"Rightward", false, false, {1, 0}, {10, 20, 10, 100}},
                      SubPictureCase{"RightwardFlippedX", true, false, {1, 0}, {40, 20, 10, 100}},
                      SubPictureCase{"BothFlipped", true, true, {1, 1}, {40, 20, 10, 25}}),
    [](const ::testing::TestParamInfo<SubPictureCase>& param) { return param.param.name; });

}  // namespace
