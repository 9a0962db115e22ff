/*
 * Drives the filling stage of the grinding screen with simulated touches: a cube is taken from a
 * bowl, lifted over the drop line and lands in the jug, which raises that kind's bar by 20. The
 * fixture launches the screen, and the tests then read the screen's own fields next to what the
 * driver reports. Timing is counted in frames, sixty to the second, from the moment a cube crosses
 * the line: the bar steps at 1 s and the bowls unlock at 2 s. The helpers that drop a cube use up
 * frames themselves, so many waits are a frame or two shorter than the time they stand for.
 */
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "tests/mixing/GrindingTest.h"

using engine::Vec2;
using mixingtest::Ice;
using mixingtest::kHigh;
using mixingtest::Kind;
using mixingtest::kSecond;
using mixingtest::Sugar;

namespace {

// The screen's size in scene units; the expected positions below are fractions of it.
constexpr float kW = 621;
constexpr float kH = 1104;

class Filling : public mixingtest::GrindingTest {
 protected:
  void SetUp() override { start(); }
};

// Checks the screen before any touch: positions, drawing order and parents, plus which parts exist
// or are enabled at the start.
TEST_F(Filling, LaysOutTheJugBowlsTraysAndButtons) {
  ASSERT_NE(driver.findFirstByPicture("G_bg.jpg"), nullptr);
  EXPECT_EQ(driver.findFirstByPicture("G_bg.jpg")->getPosition(), Vec2(kW / 2, kH / 2));
  engine::Size jug = g->jug->getContentSize();
  struct Placed {
    const char* what;
    engine::Node* node;
    Vec2 expected;
    int z;
  };
  // The jug's place on the screen, (341.55, 552). The rim is laid out from it in screen units.
  const Vec2 jugAt{static_cast<float>(0.55 * kW), 0.5f * kH};
  // The fruit and the power button are placed in fractions of the jug's own size, since they sit
  // inside it. The trays rest with their positions outside the screen, at x -62.1 and 683.1, until
  // a cube brings one in.
  const Placed table[] = {
      {"jug", g->jug, jugAt, 2},
      {"rim",
       g->jugUpper,
       {jugAt.x - static_cast<float>(0.09 * jug.width), jugAt.y + jug.height / 2},
       0},
      {"fruit",
       g->fruitsInJug,
       {static_cast<float>(0.42 * jug.width), static_cast<float>(0.65 * jug.height)},
       -1},
      {"power button",
       g->powerButton,
       {static_cast<float>(0.412 * jug.width), static_cast<float>(0.192 * jug.height)},
       0},
      {"ice bowl", g->iceBowl, {static_cast<float>(0.15 * kW), static_cast<float>(0.4 * kH)}, 1},
      {"sugar bowl",
       g->sugarBowl,
       {static_cast<float>(0.9 * kW), static_cast<float>(0.38 * kH)},
       1},
      {"ice tray", g->iceProgressTray, {static_cast<float>(-0.1 * kW), 0.75f * kH}, 0},
      {"sugar tray", g->sugarProgressTray, {static_cast<float>(1.1 * kW), 0.75f * kH}, 0},
      {"back button", g->backItem, {0.1f * kW, 0.16f * kH}, 0},
  };
  // The null check comes first, as a missing node would crash the position reads; the label tells
  // which row failed.
  for (const Placed& p : table) {
    ASSERT_NE(p.node, nullptr) << p.what;
    EXPECT_NEAR(p.node->getPositionX(), p.expected.x, 1e-3) << p.what;
    EXPECT_NEAR(p.node->getPositionY(), p.expected.y, 1e-3) << p.what;
    EXPECT_EQ(p.node->getLocalZOrder(), p.z) << p.what;
  }
  EXPECT_EQ(g->fruitsInJug->getParent(), g->jug);
  EXPECT_EQ(g->fruitsInJug->getPictureFile(), "G_fruits_in_jug7.png");
  // One node lies between the button and the jug, so the jug is the grandparent.
  EXPECT_EQ(g->powerButton->getParent()->getParent(), g->jug);
  EXPECT_FALSE(g->powerButton->isEnabled());
  EXPECT_EQ(g->powerButton->getTag(), 1);
  EXPECT_EQ(g->backItem->getParent()->getLocalZOrder(), 3);
  EXPECT_TRUE(g->backItem->isEnabled());
  EXPECT_GT(g->backItem->getNumberOfRunningActions(), 0u);
  for (Kind kind : {Ice, Sugar}) {
    EXPECT_EQ(bar(kind)->getParent(), tray(kind));
    EXPECT_EQ(bar(kind)->getPercentage(), 0);
    EXPECT_EQ(bar(kind)->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar(kind)->getBarChangeRate(), Vec2(0, 1));
    EXPECT_EQ(bar(kind)->getSprite()->getFileName(), "G_ProgressBarFill.png");
  }
  // The burst is there from the start but idle, while the lid and the hint hand stay null until
  // the jug is full.
  ASSERT_NE(g->starBurst, nullptr);
  EXPECT_EQ(g->starBurst->getFileName(), "Star_expolosion.plist");
  EXPECT_EQ(g->starBurst->getLocalZOrder(), 10);
  EXPECT_FALSE(g->starBurst->isActive());
  EXPECT_EQ(g->jugLid, nullptr);
  EXPECT_EQ(g->hintHand, nullptr);
  EXPECT_TRUE(g->canPickCube);
  EXPECT_FALSE(g->isLidTouched);
  EXPECT_TRUE(g->isLidMovable);
}

class EachKind : public Filling, public ::testing::WithParamInterface<Kind> {};

// The line itself still counts as below: a cube released exactly on it is not dropped. It slides
// back over six frames, looked at halfway and at the end.
TEST_P(EachKind, ACubeLetGoBelowTheDropLineSlidesBackAndChangesNoBar) {
  const Kind kind = GetParam();
  Vec2 below{bowl(kind).x, dropLine()};
  grabAndMove(kind, below);
  ASSERT_EQ(looseCubes(), 1u);
  EXPECT_EQ(g->pickedCube->getPosition(), below);
  driver.advanceFrames(1);
  driver.touchUp(below.x, below.y);
  driver.advanceFrames(3);
  ASSERT_NE(g->pickedCube, nullptr);
  // After three of the six frames the cube must be strictly between the bowl and the point of
  // release.
  EXPECT_GT(g->pickedCube->getPositionY(), bowl(kind).y);
  EXPECT_LT(g->pickedCube->getPositionY(), below.y);
  driver.advanceFrames(3);
  EXPECT_EQ(looseCubes(), 0u) << "the cube is back in its bowl after 0.1 s";
  EXPECT_EQ(g->pickedCube, nullptr);

  Vec2 trayRest = tray(kind)->getPosition();
  // Three seconds is longer than the one second a bar step takes and the two seconds a tray is
  // out, so a wrongly started drop would show up here.
  driver.advanceFrames(3 * kSecond);
  EXPECT_EQ(bar(kind)->getPercentage(), 0);
  EXPECT_TRUE(cubesInJug(kind).empty());
  EXPECT_EQ(tray(kind)->getPosition(), trayRest);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(g->canPickCube);
}

// The second touch comes two frames into the six-frame slide, while the first cube is still
// pickedCube. The new cube takes over that pointer, and a removal left over from the old slide
// must not reach it.
TEST_P(EachKind, TouchingTheBowlWhileACubeSlidesBackTakesANewCubeAtOnce) {
  const Kind kind = GetParam();
  grabAndMove(kind, {bowl(kind).x, 600});
  driver.advanceFrames(1);
  driver.touchUp(bowl(kind).x, 600);
  driver.advanceFrames(2);
  // Off the bowl's centre, so the check shows that the new cube appears under the finger and not
  // at the middle of the bowl.
  Vec2 again = bowl(kind) + Vec2{10, 10};
  driver.touchDown(again.x, again.y);
  EXPECT_EQ(looseCubes(), 1u);
  EXPECT_EQ(g->pickedCube->getPosition(), again);
  driver.advanceFrames(kSecond);
  EXPECT_EQ(looseCubes(), 1u) << "the replaced cube's removal never runs on the new one";
  EXPECT_TRUE(g->isCubeDragging);
}

// Five cubes at 20 each fill a bar to 100. The refusal belongs to that one bowl and is not the
// general lock after a drop.
TEST_P(EachKind, AFullBarsBowlGivesNoCubeWhileTheOtherStillDoes) {
  const Kind kind = GetParam();
  const Kind other = kind == Ice ? Sugar : Ice;
  mixingtest::GrindingTest::addCubes({kind, kind, kind, kind, kind});
  ASSERT_EQ(bar(kind)->getPercentage(), 100);
  // With picking allowed in general, only the full bar can explain why the touch below yields
  // nothing.
  ASSERT_TRUE(g->canPickCube);
  Vec2 full = bowl(kind);
  driver.touchDown(full.x, full.y);
  EXPECT_EQ(looseCubes(), 0u);
  EXPECT_EQ(g->pickedCube, nullptr);
  // Goes on with the whole lifting gesture, so that a sixth cube would have every chance to fall
  // in.
  driver.touchMove(full.x, kHigh);
  driver.touchUp(full.x, kHigh);
  driver.advanceFrames(2 * kSecond);
  EXPECT_EQ(cubesInJug(kind).size(), 5u);

  Vec2 open = bowl(other);
  driver.touchDown(open.x, open.y);
  EXPECT_EQ(looseCubes(), 1u);
  EXPECT_EQ(g->pickedCube->getPictureFile(), mixingtest::cubePicture(other));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::Values(Ice, Sugar),
                         [](const auto& kindInfo) { return mixingtest::kindName(kindInfo.param); });

struct SideLift {
  Kind kind;
  float x;
};

// Lifts a cube near the screen's side edges, x 5 and 615 of 621, where it is nowhere near above
// the jug.
class LiftedAnywhere : public Filling, public ::testing::WithParamInterface<SideLift> {};

// The drop happens during the move, as soon as y is greater than the line, and not when the finger
// lets go. From then on the cube flies by itself and both bowls are locked.
TEST_P(LiftedAnywhere, OnlyTheHeightCountsFarToTheSideOfTheJugToo) {
  const SideLift lift = GetParam();
  grabAndMove(lift.kind, {lift.x, dropLine()});
  EXPECT_TRUE(g->isCubeDragging) << "exactly on the line is not above it";
  driver.advanceFrames(1);
  driver.touchMove(lift.x, dropLine() + 1);
  EXPECT_FALSE(g->isCubeDragging);
  EXPECT_FALSE(g->canPickCube);
  driver.advanceFrames(1);
  driver.touchUp(lift.x, dropLine() + 1);

  // One frame has passed since the drop, so 29 more make 30: at 0.5 s the cube is at the rim. The
  // next 30 bring it to 1 s, when it is gone and the bar has stepped.
  driver.advanceFrames(kSecond / 2 - 1);
  EXPECT_EQ(g->pickedCube->getPosition(), g->jugUpper->getPosition());
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(looseCubes(), 0u);
  EXPECT_EQ(bar(lift.kind)->getPercentage(), 20);
  EXPECT_EQ(cubesInJug(lift.kind).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, LiftedAnywhere,
                         ::testing::Values(SideLift{Ice, 5}, SideLift{Ice, 615}, SideLift{Sugar, 5},
                                           SideLift{Sugar, 615}),
                         [](const auto& lift) {
                           return std::string(mixingtest::kindName(lift.param.kind)) +
                                  (lift.param.x < 300 ? "AtTheLeftEdge" : "AtTheRightEdge");
                         });

// Which kind is dropped, and whose bowl is touched while the tray is out.
struct LockCase {
  Kind dropped;
  Kind tried;
};

class LockAfterDrop : public Filling, public ::testing::WithParamInterface<LockCase> {};

// The lock covers both bowls whichever kind was dropped. Counted from the drop, the waits end at
// frames 30, 90, 119 and 120, so the lock is tested on its last frame and on the first one after
// it.
TEST_P(LockAfterDrop, NoBowlGivesACubeUntilTheTrayIsBackTwoSecondsLater) {
  const LockCase c = GetParam();
  Vec2 rest = tray(c.dropped)->getPosition();
  // Trays come in from their own side by 124.2: the ice tray goes right from -62.1 to 62.1, the
  // sugar tray left from 683.1 to 558.9.
  float inward = (c.dropped == Ice ? 1 : -1) * static_cast<float>(0.2 * kW);
  dropCube(c.dropped);
  const Vec2 tried = bowl(c.tried);
  // dropCube lets go one frame after the drop.
  driver.advanceFrames(kSecond / 2 - 1);
  EXPECT_NEAR(tray(c.dropped)->getPositionX(), rest.x + inward, 1e-3) << "in at 0.5 s";
  driver.advanceFrames(kSecond);
  EXPECT_NEAR(tray(c.dropped)->getPositionX(), rest.x + inward, 1e-3) << "still in at 1.5 s";
  driver.touchDown(tried.x, tried.y);
  EXPECT_EQ(looseCubes(), 0u);
  // Each refused touch is let go, so that the next one is a new touch and not part of a held one.
  driver.touchUp(tried.x, tried.y);

  driver.advanceFrames(kSecond / 2 - 1);
  driver.touchDown(tried.x, tried.y);
  EXPECT_EQ(looseCubes(), 0u) << "still locked one frame before 2.0 s";
  driver.touchUp(tried.x, tried.y);
  driver.advanceFrames(1);
  EXPECT_EQ(tray(c.dropped)->getPosition(), rest);
  EXPECT_TRUE(g->canPickCube);
  driver.touchDown(tried.x, tried.y);
  EXPECT_EQ(looseCubes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bowls, LockAfterDrop,
                         ::testing::Values(LockCase{Ice, Ice}, LockCase{Ice, Sugar},
                                           LockCase{Sugar, Ice}, LockCase{Sugar, Sugar}),
                         [](const auto& lock) {
                           return std::string(mixingtest::kindName(lock.param.dropped)) +
                                  "DroppedThen" + mixingtest::kindName(lock.param.tried) + "Bowl";
                         });

// Fills the jug in a mixed order, which shows that each kind keeps its own count of places and its
// own bar. The fourth cube, for example, is the third ice cube: n is 2, its place is {0.6, 0.1}
// and the ice bar goes from 40 to 60.
TEST_F(Filling, CubesLieInTheJugWhereTheTableSaysAndShowUpWithTheBarStep) {
  // Fractions of the fruit picture for the first to the fifth cube of each kind.
  const Vec2 icePlaces[] = {
      {0.45f, 0.3f}, {0.35f, 0.2f}, {0.6f, 0.1f}, {0.2f, 0.5f}, {0.68f, 0.7f}};
  const Vec2 sugarPlaces[] = {
      {0.1f, 0.8f}, {0.55f, 0.55f}, {0.7f, 0.35f}, {0.5f, 0.2f}, {0.3f, 0.63f}};
  const std::vector<Kind> order = {Ice, Ice, Sugar, Ice, Sugar, Sugar, Ice, Sugar, Sugar, Ice};
  const engine::Size fruit = g->fruitsInJug->getContentSize();
  for (size_t i = 0; i < order.size(); ++i) {
    const Kind kind = order[i];
    // Taken before the drop, so it is the index of the place the new cube must get.
    const size_t n = cubesInJug(kind).size();
    const float before = bar(kind)->getPercentage();
    const char* sound = kind == Ice ? "Sounds/cubeDrop.mp3" : "Sounds/sugar.mp3";
    const size_t played = timesPlayed(sound);
    SCOPED_TRACE("cube " + std::to_string(i + 1) + ", " + mixingtest::kindName(kind));

    grabAndMove(kind, {bowl(kind).x, kHigh});
    ASSERT_EQ(cubesInJug(kind).size(), n + 1);
    // The cube joins the fruit at the moment of the drop, as the newest of its kind, but stays at
    // scale 0 until the bar steps.
    engine::Sprite* cube = cubesInJug(kind).back();
    const Vec2 place = (kind == Ice ? icePlaces : sugarPlaces)[n];
    EXPECT_NEAR(cube->getPositionX(), place.x * fruit.width, 1e-3);
    EXPECT_NEAR(cube->getPositionY(), place.y * fruit.height, 1e-3);
    EXPECT_EQ(cube->getLocalZOrder(), 1);
    // Read again for every cube, since each drop makes a new puff for its kind.
    engine::ParticleSystem* puff = kind == Ice ? g->iceCubeParticle : g->sugarCubeParticle;
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getParent(), g->fruitsInJug);
    EXPECT_EQ(puff->getPosition(), cube->getPosition());
    EXPECT_EQ(puff->getFileName(), "balloon.plist");
    EXPECT_FALSE(puff->isActive());

    driver.advanceFrames(1);
    driver.touchUp(bowl(kind).x, kHigh);
    // With the frame before the release this makes 59, the last frame on which the cube is unseen,
    // the bar unchanged and the sound not yet played.
    driver.advanceFrames(kSecond - 2);
    EXPECT_EQ(cube->getScale(), 0);
    EXPECT_EQ(bar(kind)->getPercentage(), before);
    EXPECT_EQ(timesPlayed(sound), played);
    driver.advanceFrames(1);
    EXPECT_FLOAT_EQ(cube->getScale(), 0.8f);
    EXPECT_EQ(bar(kind)->getPercentage(), before + 20);
    EXPECT_EQ(timesPlayed(sound), played + 1);
    EXPECT_TRUE(puff->isActive());
    EXPECT_EQ(looseCubes(), 0u);
    // Brings the count to 125 frames after the drop, just past the two-second lock, so the next
    // round can pick a cube.
    driver.advanceFrames(kSecond + 5);
  }
  EXPECT_EQ(cubesInJug(Ice).size(), 5u);
  EXPECT_EQ(cubesInJug(Sugar).size(), 5u);
  // A count of twelve also shows that older puffs do not pile up in the jug.
  EXPECT_EQ(g->fruitsInJug->getChildrenCount(), 12u) << "ten cubes and the last puff of each kind";
}

}  // namespace
