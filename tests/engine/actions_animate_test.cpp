// Frame animations show their pictures on time and, when asked, go back to the sprite's own
// picture at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// Gives each test a temporary folder of small pictures and one sprite on a running scene. Tests
// build an animation with liquid(), run it on sprite_ and compare what watch() saw frame by frame.
class AnimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data root has to be set before any sprite or frame is made, because pictures are asked
    // for by bare name and looked up in this folder.
    FileUtils::getInstance().setDataRoot(pictures_.path());
    ASSERT_TRUE(testsupport::writePng(pictures_.file("still.png"), 8, 8));
    // Frame i is 10 + i wide, so 11 to 15, and 20 high, while the still picture is 8 by 8. The
    // content size alone then tells which picture is on the sprite.
    for (int i = 1; i <= 5; ++i)
      ASSERT_TRUE(testsupport::writePng(pictures_.file(frameName(i)), 10 + i, 20));
    scene_ = Scene::create();
    driver_.runScene(scene_);
    sprite_ = Sprite::create("still.png");
    scene_->addChild(sprite_);
  }
  static std::string frameName(int i) { return "liquid" + std::to_string(i) + ".png"; }
  Animation* liquid(int frames, float delay, bool restore) {
    Animation* animation = Animation::create();
    // A picture that cannot be found is left out of the animation, which would shorten it; the
    // check makes that show up here and not as wrong timing later.
    for (int i = 1; i <= frames; ++i) EXPECT_TRUE(animation->addSpriteFrameWithFile(frameName(i)));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return animation;
  }
  // The picture shown after each of the next `frames` frames.
  std::vector<std::string> watch(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      // The frame runs first and the picture is read after it, so entry 0 is what frame 1 left
      // behind.
      driver_.advanceFrames(1);
      shown.push_back(sprite_->getPictureFile());
    }
    return shown;
  }

  HeadlessDriver driver_;
  testsupport::TempFolder pictures_;
  // Plain pointers: the driver keeps the running scene alive and the scene keeps the sprite, so
  // sprite_ is no longer valid once a test removes it and it is freed.
  Scene* scene_ = nullptr;
  Sprite* sprite_ = nullptr;
};

struct EndCase {
  bool restore;
  std::string last;
};

class AnimateEnd : public AnimateTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnimateEnd, ShowsEachFrameForItsDelayThenTheRightPicture) {
  sprite_->runAction(Animate::create(liquid(3, 0.1f, GetParam().restore)));
  std::vector<std::string> shown = watch(20);
  std::vector<std::string> expected;
  // A delay of 0.1 s is 6 frames. The change falls on the sixth frame itself, so frames 1 to 5
  // show the first picture and frame 6 already the second. At frame 18 the 0.3 s are over and the
  // end picture is in place.
  for (int f = 1; f <= 20; ++f)
    expected.push_back(f < 6    ? frameName(1)
                       : f < 12 ? frameName(2)
                       : f < 18 ? frameName(3)
                                : GetParam().last);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(End, AnimateEnd,
                         ::testing::Values(EndCase{true, "still.png"},
                                           EndCase{false, "liquid3.png"}));

TEST_F(AnimateTest, RestoredPictureKeepsItsSizeAndRectangle) {
  // A rectangle smaller than the 8 by 8 picture, so that putting back only the file, with its full
  // size, would be noticed.
  sprite_->setTextureRect({1, 2, 5, 4});
  sprite_->runAction(Animate::create(liquid(2, 0.2f, true)));
  driver_.advance(0.2);
  // After 0.2 s the second frame is up, and 12 by 20 is the size of liquid2.png.
  EXPECT_EQ(sprite_->getContentSize(), Size(12, 20));
  driver_.advance(0.2);
  EXPECT_EQ(sprite_->getPictureFile(), "still.png");
  EXPECT_EQ(sprite_->getTextureRect(), Rect(1, 2, 5, 4));
  EXPECT_EQ(sprite_->getContentSize(), Size(5, 4));
}

// The grinding liquid: five frames of 0.3 s, four times, then the next step.
TEST_F(AnimateTest, RepeatedAnimationRunsItsFramesInTurnAndEndsOnTime) {
  // Stays 0 if the call is never made. Otherwise it holds the frame of the call: 5 frames of 0.3
  // s, four times, are 6 s or 360 frames.
  int doneAt = 0;
  sprite_->runAction(Sequence::create(
      Repeat::create(Animate::create(liquid(5, 0.3f, true)), 4), CallFunc::create([&] {
        doneAt = static_cast<int>(Director::getInstance().getTotalFrames());
      })));
  std::vector<std::string> shown = watch(360);
  for (int f = 1; f < 360; ++f) {
    // Each picture lasts 18 frames and a round 90. At frame 90 this gives 5 % 5 = 0, the first
    // picture again, so the still picture must not flash up between rounds even though the
    // animation restores it at its end.
    int unit = ((f) / 18) % 5;
    ASSERT_EQ(shown[static_cast<size_t>(f - 1)], frameName(unit + 1)) << "frame " << f;
  }
  EXPECT_EQ(shown.back(), "still.png");
  EXPECT_EQ(doneAt, 360);
}

TEST_F(AnimateTest, LoopsAndReverse) {
  Animation* animation = liquid(2, 0.1f, false);
  animation->setLoops(2);
  auto* animate = Animate::create(animation);
  // Two frames of 0.1 s, played twice; with the reverse after it the run takes 0.8 s or 48 frames.
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
  sprite_->runAction(Sequence::create(animate, animate->reverse()));
  std::vector<std::string> shown = watch(48);
  std::vector<std::string> expected;
  const char* order[] = {"liquid1.png", "liquid2.png", "liquid1.png", "liquid2.png",
                         "liquid2.png", "liquid1.png", "liquid2.png", "liquid1.png"};
  // Each entry of order lasts 6 frames. At frame 48 the division gives 8, past the table, and is
  // held at 7 because the last picture stays when nothing is restored.
  for (int f = 1; f <= 48; ++f) expected.push_back(order[std::min(7, f / 6)]);
  EXPECT_EQ(shown, expected);
}

TEST_F(AnimateTest, MissingPicturesAreLeftOutAndAnEmptyAnimationMakesNothing) {
  Animation* animation = Animation::create();
  EXPECT_FALSE(animation->addSpriteFrameWithFile("nowhere.png"));
  // The failed add left no frame behind, and an animation without frames gives a null action that
  // callers have to check for.
  EXPECT_EQ(Animate::create(animation), nullptr);
  EXPECT_TRUE(animation->addSpriteFrameWithFile("liquid2.png"));
  EXPECT_EQ(animation->getFrames().size(), 1u);
  EXPECT_TRUE(driver_.hasLogLine("missing file: nowhere.png"));
}

TEST_F(AnimateTest, OnANodeThatIsNotASpriteItOnlyTakesItsTime) {
  auto* node = Node::create();
  scene_->addChild(node);
  bool done = false;
  // Two frames of 0.25 s make 0.5 s, so the next step of the sequence must still wait at 0.45 s
  // and come at 0.5 s, although there is no picture to change.
  node->runAction(Sequence::create(Animate::create(liquid(2, 0.25f, true)),
                                   CallFunc::create([&] { done = true; })));
  driver_.advance(0.45);
  EXPECT_FALSE(done);
  driver_.advance(0.05);
  EXPECT_TRUE(done);
}

TEST_F(AnimateTest, SpriteFreedMidAnimationIsLeftAlone) {
  RefPtr<Action> animate(Animate::create(liquid(3, 0.1f, true)));
  sprite_->runAction(animate.get());
  driver_.advance(0.15);
  // Without clean-up the removal does not stop the action itself, but the scene held the sprite,
  // so the sprite is freed and takes its running action away. The pointer sprite_ must not be used
  // after this.
  sprite_->removeFromParentAndCleanup(false);
  driver_.advance(0.5);
  // The test's own reference is the only one left, so neither the engine nor a pool still holds
  // the action.
  EXPECT_EQ(animate->getReferenceCount(), 1u);
}

}  // namespace
