/*
 * Follows the grinding screen from the tenth cube to the change of screen: the lid slides in, is
 * dragged onto the jug, unlocks the power button, and the press starts six seconds of grinding.
 * Helpers bring the screen to a given stage, and each test then steps frame by frame around the
 * moment when something must change. The stages depend on each other, so a test has to pass
 * through the earlier ones in order. The last group leaves by the back button at different stages
 * and checks that nothing still pending starts a second change of screen.
 */
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "tests/mixing/GrindingTest.h"

using engine::Vec2;
using mixingtest::Ice;
using mixingtest::Kind;
using mixingtest::kSecond;
using mixingtest::Sugar;

namespace {

class GrindingRun : public mixingtest::GrindingTest {
 protected:
  void SetUp() override { start(); }
};

// Run with either kind as the tenth cube, since the lid must come whichever bar fills last.
class LastCube : public GrindingRun, public ::testing::WithParamInterface<Kind> {};

// Counted from the drop, the bar steps at frame 60, the lid appears at 120, rests at 150 and gets
// its hint hand at 180. dropCube has already used one frame, hence the first wait of 59.
TEST_P(LastCube, TheLidSlidesInOneSecondAfterTheTenthBarStep) {
  addCubes(nineCubesThen(GetParam()));
  // One cube short of full, so the coming drop is the one that completes the jug.
  ASSERT_EQ(bar(GetParam())->getPercentage(), 80);
  dropCube(GetParam());
  driver.advanceFrames(kSecond - 1);
  ASSERT_EQ(bar(GetParam())->getPercentage(), 100) << "the tenth bar step";
  EXPECT_EQ(driver.findFirstByPicture("G_jug_cap.png"), nullptr);
  driver.advanceFrames(kSecond - 1);
  EXPECT_EQ(driver.findFirstByPicture("G_jug_cap.png"), nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(g->jugLid, nullptr);
  EXPECT_EQ(g->jugLid->getParent(), g);
  EXPECT_EQ(g->jugLid->getLocalZOrder(), 0);
  // The lid starts one screen width to the right of its resting place, so the slide covers 621
  // units.
  EXPECT_EQ(g->jugLid->getPosition(), (lidRest() + Vec2{621, 0}));
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(g->jugLid->getPosition(), lidRest());

  EXPECT_FALSE(driver.hasLogLine("arrowLoaded Succesfully"));
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(driver.countLogLines("arrowLoaded Succesfully"), 1u);
  ASSERT_NE(g->hintHand, nullptr);
  EXPECT_EQ(g->hintHand->getPictureFile(), "Hand.png");
  EXPECT_NEAR(g->hintHand->getPositionX(), lidRest().x, 1e-3);
  // The hand hangs half its own height below the lid's position.
  EXPECT_NEAR(g->hintHand->getPositionY(), lidRest().y - g->hintHand->getContentSize().height / 2,
              1e-3);
  for (Kind kind : {Ice, Sugar}) {
    Vec2 p = bowl(kind);
    driver.touchDown(p.x, p.y);
    EXPECT_EQ(looseCubes(), 0u) << "a full bowl gives nothing";
    driver.touchUp(p.x, p.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LastCube, ::testing::Values(Ice, Sugar),
                         [](const auto& kindInfo) { return mixingtest::kindName(kindInfo.param); });

// Tries the button at each stage: before filling, with the lid waiting, right after the snap and
// once enabled. The click sound tells whether a press was taken.
TEST_F(GrindingRun, ThePowerButtonWorksOnlyFromAFifthOfASecondAfterTheLidSnapsOn) {
  pressPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 0u);
  fillAndWaitForLid();
  pressPower();
  EXPECT_FALSE(g->powerButton->isEnabled());
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 0u);

  putLidOn();
  EXPECT_FALSE(g->isLidMovable);
  // The lid does not stay where the finger left it but jumps to a fixed place, 0.45 of the rim's
  // height above the rim's position.
  Vec2 snapped{g->jugUpper->getPositionX(),
               g->jugUpper->getPositionY() + 0.45f * g->jugUpper->getContentSize().height};
  EXPECT_NEAR(g->jugLid->getPositionX(), snapped.x, 1e-3);
  EXPECT_NEAR(g->jugLid->getPositionY(), snapped.y, 1e-3);
  EXPECT_EQ(g->starBurst->getPosition(), g->jugLid->getPosition());
  EXPECT_TRUE(g->starBurst->isActive());
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);

  // putLidOn let go one frame after the snap; a press takes one more frame.
  pressPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 0u);
  // 0.2 s is 12 frames. Two are already used, so 9 more lead to frame 11, where the button must
  // still be off.
  driver.advanceFrames(kSecond / 5 - 3);
  EXPECT_FALSE(g->powerButton->isEnabled()) << "one frame short of 0.2 s";
  driver.advanceFrames(1);
  EXPECT_TRUE(g->powerButton->isEnabled());
  size_t hands = driver.countLogLines("arrowLoaded Succesfully");
  // The first hand pointed at the lid, the second one points at the button.
  EXPECT_EQ(hands, 2u);
  engine::Size jug = g->jug->getContentSize();
  engine::Size button = g->powerButton->getContentSize();
  // The button's position is relative to the jug's lower left corner, so that corner is added
  // first. Taking off half the button's size then gives the lower left corner of the button on the
  // screen.
  float cornerX =
      g->jug->getPositionX() - jug.width / 2 + g->powerButton->getPositionX() - button.width / 2;
  float cornerY =
      g->jug->getPositionY() - jug.height / 2 + g->powerButton->getPositionY() - button.height / 2;
  EXPECT_NEAR(g->hintHand->getPositionX(), cornerX + 0.04 * 621, 1e-2);
  EXPECT_NEAR(g->hintHand->getPositionY(), cornerY - g->hintHand->getContentSize().height / 2,
              1e-2);

  pressPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 1u);
  EXPECT_EQ(timesPlayed("Sounds/mixer.wav"), 1u);
}

// Once the lid has been picked up, isLidTouched stays set after the finger lifts. That is why a
// later drag moves the lid even when it starts far away from it, until the lid is placed.
TEST_F(GrindingRun, ALidLetGoBesideTheJugStaysAndTheNextDragAnywhereBringsItBack) {
  fillAndWaitForLid();
  Vec2 lid = g->jugLid->getPosition();
  driver.touchDown(lid.x, lid.y);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  driver.advanceFrames(1);
  driver.touchMove(560, 980);
  driver.advanceFrames(1);
  driver.touchUp(560, 980);
  driver.advance(2);
  EXPECT_EQ(g->jugLid->getPosition(), Vec2(560, 980));

  // Nowhere near the lid at (560, 980), yet the following move brings the lid to the finger.
  driver.touchDown(250, 120);
  driver.advanceFrames(1);
  driver.touchMove(270, 150);
  EXPECT_EQ(g->jugLid->getPosition(), Vec2(270, 150));
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u) << "the lid was only picked up once";
  driver.advanceFrames(1);
  // Reaching the jug places the lid during the move, before the finger lets go.
  driver.touchMove(g->jug->getPositionX(), g->jug->getPositionY());
  EXPECT_FALSE(g->isLidMovable);
  driver.touchUp(g->jug->getPositionX(), g->jug->getPositionY());
  Vec2 placed = g->jugLid->getPosition();
  driver.touchDown(250, 120);
  driver.advanceFrames(1);
  driver.touchMove(270, 150);
  EXPECT_EQ(g->jugLid->getPosition(), placed) << "a placed lid never moves again";
}

// The finger takes the lid over in the middle of its slide. The slide must stop pulling at it, but
// the hand must still come one second after the lid appeared, and at the lid's new place.
TEST_F(GrindingRun, ALidCaughtWhileSlidingInStaysUnderTheFingerAndStillGetsItsHand) {
  addCubes(nineCubesThen(Sugar));
  dropCube(Sugar);
  // The lid starts sliding in two seconds after the drop; catch it 13 frames later.
  driver.advanceFrames(2 * kSecond - 1 + 13);
  ASSERT_NE(g->jugLid, nullptr);
  Vec2 sliding = g->jugLid->getPosition();
  ASSERT_GT(sliding.x, lidRest().x + 50) << "still on its way in";
  driver.touchDown(sliding.x, sliding.y);
  driver.advanceFrames(1);
  driver.touchMove(520, 950);
  // Now 44 frames after the lid appeared, well past the 30 the slide takes, so a slide still
  // running would have pulled the lid to its resting place.
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(g->jugLid->getPosition(), Vec2(520, 950)) << "the slide does not carry it off";
  // 13 + 1 + 30 frames are used up; these 15 lead to frame 59, one before the hand is due.
  driver.advanceFrames(kSecond - 13 - 1 - kSecond / 2 - 1);
  EXPECT_EQ(g->hintHand, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(g->hintHand, nullptr);
  EXPECT_TRUE(g->hintHand->isVisible());
  EXPECT_EQ(g->hintHand->getPosition(), Vec2(520, 950 - g->hintHand->getContentSize().height / 2));
  driver.touchUp(520, 950);
}

class GrindingFlavours : public mixingtest::GrindingTest,
                         public ::testing::WithParamInterface<int> {
 protected:
  // Name of the k-th liquid picture for the flavour under test: flavour 7 and k = 3 give
  // "G_grinding_liquid7-3.png".
  std::string frame(int k) const {
    return "G_grinding_liquid" + std::to_string(GetParam()) + "-" + std::to_string(k) + ".png";
  }
};

// Grinding swaps the fruit for an animated liquid in the same spot and turns both buttons off.
// After six seconds only the back button returns, and a tenth of a second later the screen moves
// on by itself.
TEST_P(GrindingFlavours, GrindsForSixSecondsThenMovesOnATenthOfASecondLater) {
  start(GetParam());
  getReady();
  // Other lines of this text may have been logged on the way here, so only the increase is
  // checked.
  size_t adLines = driver.countLogLines("ad count = 1");
  pressPower();
  EXPECT_EQ(driver.countLogLines("ad count = 1"), adLines + 1);
  EXPECT_EQ(effectsPlayed().back(), "Sounds/mixer.wav");
  EXPECT_FALSE(g->powerButton->isEnabled());
  EXPECT_FALSE(g->backItem->isEnabled());
  EXPECT_FALSE(g->fruitsInJug->isVisible());
  EXPECT_FALSE(g->hintHand->isVisible());
  ASSERT_NE(g->grindingLiquid, nullptr);
  EXPECT_EQ(g->grindingLiquid->getParent(), g->jug);
  EXPECT_EQ(g->grindingLiquid->getLocalZOrder(), -1);
  EXPECT_EQ(g->grindingLiquid->getPosition(), g->fruitsInJug->getPosition());
  EXPECT_EQ(g->powerButton->getNormalImage()->getPictureFile(), "G_jug_power_btn_pressed.png");
  EXPECT_EQ(g->powerButton->getSelectedImage()->getPictureFile(), "G_jug_power_btn.png");

  // Frame k of a round shows from 0.3 (k - 1) s on.
  const std::vector<std::pair<int, int>> shown = {{9, 1},  {27, 2}, {45, 3},  {63, 4},
                                                  {81, 5}, {99, 1}, {261, 5}, {333, 4}};
  // Frames since the press. Each picture lasts 18 frames and a round of five lasts 90, and the
  // times above fall in the middle of a picture: 333 - 3 * 90 = 63 lies between 54 and 72, the
  // fourth picture.
  int at = 0;
  for (auto [frameTime, picture] : shown) {
    driver.advanceFrames(frameTime - at);
    at = frameTime;
    EXPECT_EQ(g->grindingLiquid->getPictureFile(), frame(picture)) << "at frame " << frameTime;
  }
  driver.advanceFrames(6 * kSecond - 1 - at);
  EXPECT_FALSE(g->backItem->isEnabled()) << "still grinding just before 6.0 s";
  driver.advanceFrames(1);
  EXPECT_TRUE(g->backItem->isEnabled());
  EXPECT_FALSE(g->powerButton->isEnabled());
  EXPECT_EQ(g->powerButton->getNormalImage()->getPictureFile(), "G_jug_power_btn.png");
  EXPECT_EQ(g->powerButton->getSelectedImage()->getPictureFile(), "G_jug_power_btn_pressed.png");
  // Six seconds are exactly four rounds of 90 frames, so the liquid is back at its first picture.
  EXPECT_EQ(g->grindingLiquid->getPictureFile(), frame(1));

  size_t clicks = timesPlayed("Sounds/click.mp3");
  // The move on comes 6 frames after the grinding ends; this stops at the fifth.
  driver.advanceFrames(kSecond / 10 - 1);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks);
  driver.advanceFrames(1);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 1);
  // Stopping the effects must be the last audio call, after the click.
  EXPECT_EQ(driver.audio().calls().back().op,
            engine::RecordingAudioEngine::Call::Op::StopAllEffects);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectShape");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-right");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  driver.advance(0.6);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "SelectShape");
}

INSTANTIATE_TEST_SUITE_P(Flavours, GrindingFlavours, ::testing::Values(1, 7, 16));

// Presses back six times, spread over the grinding. The run has to end before the automatic move
// on, which would add a click and a change of screen of its own.
TEST_F(GrindingRun, BackDuringGrindingDoesNothing) {
  getReady();
  pressPower();
  size_t effects = effectsPlayed().size();
  size_t lines = driver.logLines().size();
  for (int second = 0; second < 6; ++second) {
    pressBack();
    driver.advanceFrames(kSecond - 1);
  }
  EXPECT_TRUE(replaceRequests().empty());
  EXPECT_EQ(effectsPlayed().size(), effects);
  // rfind with position 0 matches only at the start of a line, so this looks for new lines that
  // begin with "ad count".
  for (size_t i = lines; i < driver.logLines().size(); ++i)
    EXPECT_EQ(driver.logLines()[i].rfind("ad count", 0), std::string::npos) << driver.logLines()[i];
}

// The order must match the names in backCaseName, which uses the value as an index.
enum class Moment { Filling, LidArriving, LidHeld, Ready, Done };

struct BackCase {
  Moment moment;
  bool secondTimePlay;
};

class BackButton : public mixingtest::GrindingTest, public ::testing::WithParamInterface<BackCase> {
 protected:
  // Brings a launched screen to the given moment. A failed ASSERT here leaves only this helper,
  // and the calling test goes on.
  void reach(Moment moment) {
    switch (moment) {
      case Moment::Filling:
        addCubes({Ice, Sugar, Ice});
        // Returns one frame after the drop, with the bar step still to come and the bowls locked.
        dropCube(Sugar);
        return;
      case Moment::LidArriving:
        addCubes(nineCubesThen(Ice));
        dropCube(Ice);
        // 131 frames after the drop, so the lid is 11 frames into its 30-frame slide.
        driver.advanceFrames(2 * kSecond + 10);
        ASSERT_NE(g->jugLid, nullptr);
        return;
      case Moment::LidHeld: {
        fillAndWaitForLid();
        Vec2 lid = g->jugLid->getPosition();
        driver.touchDown(lid.x, lid.y);
        driver.advanceFrames(1);
        driver.touchUp(lid.x, lid.y);
        ASSERT_TRUE(g->isLidTouched);
        return;
      }
      case Moment::Ready:
        getReady();
        return;
      case Moment::Done:
        getReady();
        pressPower();
        // Stops right at the end of grinding, in the tenth of a second when back works again but
        // the automatic move on is still pending.
        driver.advanceFrames(6 * kSecond);
        ASSERT_TRUE(g->backItem->isEnabled());
        return;
    }
  }
};

// Leaves from every moment with the same result: one ad counted, one click, one change of screen.
// The additional ad line appears only if the settings already mark a second play.
TEST_P(BackButton, LeadsBackToTheFlavourChoiceWithTheExtraAdOnlyAfterAFirstWholePlay) {
  const BackCase c = GetParam();
  // Stored before start, so the setting is in place when the screen launches.
  if (c.secondTimePlay) driver.settings().setBoolForKey("isSecondTimePlay", true);
  start(9);
  reach(c.moment);
  // Read after reach, because getting to a later moment can count ads and play clicks too.
  int counter = SessionManager::getSharedInstance()->adCounter;
  size_t clicks = timesPlayed("Sounds/click.mp3");
  pressBack();
  EXPECT_EQ(SessionManager::getSharedInstance()->adCounter, counter + 1);
  EXPECT_EQ(driver.hasLogLine("Chartboost Called : SessionManager"), c.secondTimePlay);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 1);
  ASSERT_FALSE(replaceRequests().empty());
  EXPECT_EQ(replaceRequests()[0].name, "SelectFlavour");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-left");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  // One second outlasts both the pending move on and the half-second transition, so a second
  // request would have been recorded by now.
  driver.advance(1);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "SelectFlavour");
  EXPECT_EQ(replaceRequests().size(), 1u) << "the move on to the shapes still followed";
  EXPECT_EQ(SessionManager::getSharedInstance()->flavour, 9);
}

std::string backCaseName(const ::testing::TestParamInfo<BackCase>& param) {
  const char* names[] = {"Filling", "LidArriving", "LidHeld", "Ready", "Done"};
  return std::string(names[static_cast<int>(param.param.moment)]) +
         (param.param.secondTimePlay ? "AfterAWholePlay" : "FirstPlay");
}

// Filling, Ready and Done run with and without an earlier play; the two lid moments run once each.
INSTANTIATE_TEST_SUITE_P(
    Moments, BackButton,
    ::testing::Values(BackCase{Moment::Filling, false}, BackCase{Moment::Filling, true},
                      BackCase{Moment::LidArriving, false}, BackCase{Moment::LidHeld, true},
                      BackCase{Moment::Ready, false}, BackCase{Moment::Ready, true},
                      BackCase{Moment::Done, false}, BackCase{Moment::Done, true}),
    backCaseName);

}  // namespace
