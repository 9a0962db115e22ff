#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/TransitionScene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

class TransitionDrawTest : public PixelTest {
 protected:
  void SetUp() override {
    PixelTest::SetUp();
    red_ = solid("red.png", 621, 1104, kRed);
    blue_ = solid("blue.png", 621, 1104, kBlue);
  }

  Scene* screen(const std::string& picture) {
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create(picture);
    s->setPosition(310.5f, 552);
    scene->addChild(s);
    return scene;
  }

  // Runs the red screen, hands over to the blue one and draws frames until the progress
  // reaches `progress`.
  TransitionScene* handOver(TransitionKind kind, float progress) {
    driver_.runScene(screen(red_));
    frame();
    RefPtr<TransitionScene> t = TransitionScene::create(kind, 0.5f, screen(blue_));
    Director::getInstance().replaceScene(t.get());
    do frame();
    while (t->getProgress() < progress);
    return t.get();
  }

  std::string red_, blue_;
};

TEST_F(TransitionDrawTest, CrossFadeBlendsTheOldScreenOverTheNewByProgress) {
  TransitionScene* t = handOver(TransitionKind::CrossFade, 0.5f);
  float p = t->getProgress();
  Rgba expected{static_cast<int>(std::lround(255 * (1 - p))), 0,
                static_cast<int>(std::lround(255 * p)), 255};
  for (Vec2 point : {Vec2{10, 10}, Vec2{310, 552}, Vec2{600, 1090}})
    EXPECT_TRUE(near(at(point.x, point.y), expected, 3)) << point.x << "," << point.y;
  driver_.advance(0.5);
  frame();
  EXPECT_TRUE(near(at(310, 552), kBlue));
}

// What the old screen does after the hand-over's first frame is not drawn again.
TEST_F(TransitionDrawTest, TheOldScreenFadesAwayAsItStoodWhenTheHandOverBegan) {
  TransitionScene* t = handOver(TransitionKind::CrossFade, 0.1f);
  t->getOutScene()->getChildren().front()->setVisible(false);
  frame();
  ASSERT_LT(t->getProgress(), 0.5f);
  EXPECT_GT(at(310, 552).r, 128) << "still the red of the first frame";
}

TEST_F(TransitionDrawTest, TheOldScreenTurnsAwayAsItStoodWhenTheHandOverBegan) {
  TransitionScene* t = handOver(TransitionKind::FlipAngularRightOver, 0.1f);
  t->getOutScene()->getChildren().front()->setVisible(false);
  frame();
  ASSERT_LT(t->getProgress(), 0.5f);
  EXPECT_TRUE(near(at(310, 552), kRed));
}

TEST_F(TransitionDrawTest, AngularFlipTurnsTheOldScreenAwayThenTheNewOneIn) {
  TransitionScene* t = handOver(TransitionKind::FlipAngularRightOver, 0.3f);
  ASSERT_LT(t->getProgress(), 0.5f);
  // Turned away by about half a right angle: the middle still shows the old screen, the
  // sides are uncovered.
  EXPECT_TRUE(near(at(310, 552), kRed));
  EXPECT_TRUE(near(at(3, 552), kBlack));
  EXPECT_TRUE(near(at(617, 552), kBlack));
  while (t->getProgress() < 0.7f) frame();
  EXPECT_TRUE(near(at(310, 552), kBlue));
  EXPECT_TRUE(near(at(3, 552), kBlack));
  driver_.advance(0.5);
  frame();
  EXPECT_TRUE(near(at(3, 552), kBlue));
  EXPECT_TRUE(near(at(617, 1100), kBlue));
}

// In the flip's second half the new screen's picture is drawn again only when the new screen
// changed: a change shows at once, and an unchanged frame draws the turning picture alone.
TEST_F(TransitionDrawTest, TheFlipDrawsTheNewScreenAgainOnlyWhenItChanges) {
  TransitionScene* t = handOver(TransitionKind::FlipAngularRightOver, 0.6f);
  frame();
  unsigned unchanged = renderer().getDrawCalls();
  EXPECT_TRUE(near(at(310, 552), kBlue));
  Sprite* mark = Sprite::create(red_);
  mark->setScale(0.1f);
  mark->setPosition(310.5f, 552);
  t->getInScene()->addChild(mark);
  frame();
  EXPECT_TRUE(near(at(310, 552), kRed));
  EXPECT_GT(renderer().getDrawCalls(), unchanged);
  frame();
  ASSERT_LT(t->getProgress(), 1);
  EXPECT_TRUE(near(at(310, 552), kRed));
  EXPECT_EQ(renderer().getDrawCalls(), unchanged);
}

class FirstFrameTest : public TransitionDrawTest,
                       public ::testing::WithParamInterface<TransitionKind> {};

// The new screen's pictures go up during that frame, before any of them is drawn (a flip's, whose
// new screen shows only from half-time, in the frames after).
TEST_P(FirstFrameTest, TheFirstFrameOfAHandOverShowsTheOldScreenAlone) {
  TransitionScene* t = handOver(GetParam(), 0);
  EXPECT_EQ(t->getProgress(), 0);
  for (Vec2 point : {Vec2{3, 3}, Vec2{310, 552}, Vec2{617, 1100}})
    EXPECT_TRUE(near(at(point.x, point.y), kRed)) << point.x << "," << point.y;
  frame();
  EXPECT_GT(t->getProgress(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FirstFrameTest,
                         ::testing::Values(TransitionKind::SlideInFromLeft,
                                           TransitionKind::MoveInFromRight,
                                           TransitionKind::CrossFade,
                                           TransitionKind::FlipAngularRightOver),
                         [](const ::testing::TestParamInfo<TransitionKind>& kind) {
                           std::string name = TransitionScene::kindName(kind.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

class OldScreenPictureTest : public TransitionDrawTest,
                             public ::testing::WithParamInterface<TransitionKind> {};

// The old screen's picture is the first frame copied; where the frame cannot be copied, the old
// screen drawn again into a picture of its own. The hand-over looks the same either way, the
// right way up, and the copy spares the first frame drawing the old screen twice.
TEST_P(OldScreenPictureTest, LooksTheSameCopiedFromTheFrameOrDrawnAgain) {
  // Green over the top third, red growing to the right, blue in bands.
  std::string bands = picture("bands.png", 621, 1104, [](int x, int y) {
    return Rgba{x * 255 / 620, y < 368 ? 255 : 0, (y / 46) % 2 ? 255 : 0, 255};
  });
  std::vector<uint8_t> shown[2];
  unsigned firstFrameDraws[2] = {};
  float progress[2] = {};
  driver_.runScene(Scene::create());
  for (bool copies : {false, true}) {
    renderer().setFrameCopies(copies);
    Director::getInstance().replaceScene(screen(bands));
    frame();
    RefPtr<TransitionScene> t = TransitionScene::create(GetParam(), 0.5f, screen(blue_));
    Director::getInstance().replaceScene(t.get());
    frame();
    firstFrameDraws[copies] = renderer().getDrawCalls();
    while (t->getProgress() < 0.3f) frame();
    shown[copies] = pixels_;
    progress[copies] = t->getProgress();
    // The top of the middle still shows the old screen's green, its bottom none.
    EXPECT_GT(at(310, 1000).g, 100) << (copies ? "copied" : "drawn again");
    EXPECT_LT(at(310, 100).g, 10) << (copies ? "copied" : "drawn again");
    driver_.advance(0.5);
  }
  EXPECT_EQ(progress[0], progress[1]);
  EXPECT_LE(largestDifference(shown[0], shown[1]), 1);
  EXPECT_LT(firstFrameDraws[1], firstFrameDraws[0]);
}

INSTANTIATE_TEST_SUITE_P(FadeAndFlip, OldScreenPictureTest,
                         ::testing::Values(TransitionKind::CrossFade,
                                           TransitionKind::FlipAngularRightOver),
                         [](const ::testing::TestParamInfo<TransitionKind>& kind) {
                           std::string name = TransitionScene::kindName(kind.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(TransitionDrawTest, SlideShowsBothScreensSideBySide) {
  TransitionScene* t = handOver(TransitionKind::SlideInFromRight, 0.4f);
  float edge = t->getInScene()->getPositionX();
  ASSERT_GT(edge, 20);
  ASSERT_LT(edge, 600);
  EXPECT_TRUE(near(at(edge - 10, 552), kRed));
  EXPECT_TRUE(near(at(edge + 10, 552), kBlue));
}

}  // namespace
