/*
 * Plays the shape carousel headlessly, from its opening roll through the arrows to the pick that
 * leads to the pouring. The fixture launches the screen, moves to exact frames of its life and
 * finds the menus that carry a given shape, since several can exist at once: resting, sliding or
 * parked off-screen. The tests rely on this timing, in which the roll ends at frame 108, and on
 * the advertising count that the roll, the arrows and the pick all move. They therefore compare
 * counts with a baseline or subtract the step made by the roll.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/moulding/SelectShape.h"
#include "tests/moulding/MouldingTest.h"

using engine::Vec2;
using mouldingtest::kH;
using mouldingtest::kSecond;
using mouldingtest::kW;

namespace {

// Shape 1 comes to rest in the middle on this frame of the screen's life.
constexpr int kRollEndFrame = 108;
// Worked out in double and then narrowed, so that it can be compared exactly with the menus'
// positions.
const float kRowY = static_cast<float>(0.45 * kH);

// Frames are counted by the director from launch, so a test can wait for a given frame however
// many the launch itself has used.
class ShapeTest : public mouldingtest::MouldingTest {
 protected:
  // The session shape is set just before the scene is made. Tests pass 9 or 7 to show that the
  // opening ignores an earlier choice and that leaving by back keeps it.
  void start(int sessionShape = 1) {
    s = MouldingTest::start<SelectShape>("SelectShape", [sessionShape] {
      SessionManager::getSharedInstance()->shape = sessionShape;
      return SelectShape::createScene();
    });
    ASSERT_NE(s, nullptr);
  }
  uint64_t frame() const { return engine::Director::getInstance().getTotalFrames(); }
  // The assertion guards the subtraction below it: the counts are unsigned, so a target already
  // passed would wrap round to a huge number of frames.
  void advanceTo(uint64_t target) {
    ASSERT_LE(frame(), target);
    driver.advanceFrames(static_cast<int>(target - frame()));
  }
  // Two frames past the arrival, so that what the end of the roll sets off has happened too.
  void waitForRollEnd() { advanceTo(kRollEndFrame + 2); }

  // The menus holding a button of the shape, in draw order.
  std::vector<engine::Menu*> menusOf(int shape) const {
    // Goes from the picture up to its button and from there to the menu. The cast drops pictures
    // of that name whose parent is not a button.
    std::vector<engine::Menu*> menus;
    for (engine::Node* picture : driver.findByPicture("SS_shape" + std::to_string(shape) + ".png"))
      if (auto* item = dynamic_cast<engine::MenuItemImage*>(picture->getParent()))
        menus.push_back(static_cast<engine::Menu*>(item->getParent()));
    return menus;
  }
  // A shape's menu holds a single button, so the first child is the one wanted.
  engine::MenuItemImage* itemOf(engine::Menu* menu) const {
    return static_cast<engine::MenuItemImage*>(menu->getChildren().front());
  }
  // Menus of the shape that are not waiting off-screen on the right after the opening roll.
  std::vector<engine::Menu*> onCarousel(int shape) const {
    // Shapes that crossed in the opening roll stay parked at exactly 1.5 widths, and the strict
    // comparison leaves them out. Without it, shape 2 would be counted twice once an arrow brings
    // it back in a new menu.
    std::vector<engine::Menu*> out;
    for (engine::Menu* menu : menusOf(shape))
      if (menu->getPositionX() < 1.5f * kW) out.push_back(menu);
    return out;
  }

  // Capitals tap the arrow on the screen, so a hidden or disabled one would not respond. Small
  // letters call the handler directly, to reach its own check at either end of the row.
  void press(char key) {
    switch (key) {
      case 'F':
        tapNode(s->shapeForwardArrow);
        break;
      case 'B':
        tapNode(s->shapeBackArrow);
        break;
      case 'f':
        s->shapeForwardButtonPressed(s->shapeForwardArrow);
        break;
      case 'b':
        s->shapeBackButtonPressed(s->shapeBackArrow);
        break;
    }
    // Half a second outlasts a slide, so the next key finds the shape at rest and both arrows
    // enabled.
    driver.advance(0.5);
  }

  // Null until start has run.
  SelectShape* s = nullptr;
};

// Both arrows share one picture, with the back one turned by 180 degrees, and both are hidden
// while the opening roll runs.
TEST_F(ShapeTest, LaysOutTheTitleBackButtonAndHiddenArrows) {
  start();
  ASSERT_NE(s->background, nullptr);
  EXPECT_EQ(s->background->getTag(), SelectShape::kBackgroundTag);
  EXPECT_EQ(s->background->getPictureFile(), "SS_bg.jpg");
  EXPECT_EQ(s->background->getLocalZOrder(), 0);
  EXPECT_EQ(s->background->getPosition(), Vec2(kW / 2, kH / 2));

  EXPECT_EQ(s->banner->getPictureFile(), "SS_text.png");
  EXPECT_EQ(s->banner->getLocalZOrder(), 1);
  // The banner has reached its resting height after these six frames, a tenth of a second.
  driver.advanceFrames(6);
  EXPECT_NEAR(s->banner->getPositionY(), 0.85 * kH, 1e-3);

  struct Placed {
    engine::Menu* menu;
    engine::MenuItemImage* item;
    double x, y;
    const char* picture;
    bool visible;
  };
  for (const Placed& p : {Placed{s->backMenu, s->backItem, 0.1, 0.16, "BackBtn.png", true},
                          Placed{s->shapeBackMenu, s->shapeBackArrow, 0.1, 0.45, "SS_next.png",
                                 false},
                          Placed{s->shapeForwardMenu, s->shapeForwardArrow, 0.9, 0.45,
                                 "SS_next.png", false}}) {
    SCOPED_TRACE(p.picture);
    EXPECT_EQ(p.menu->getLocalZOrder(), 5);
    EXPECT_NEAR(p.menu->getPositionX(), p.x * kW, 1e-3);
    EXPECT_NEAR(p.menu->getPositionY(), p.y * kH, 1e-3);
    EXPECT_EQ(p.item->getNormalImage()->getPictureFile(), p.picture);
    EXPECT_EQ(p.item->getSelectedImage()->getPictureFile(), p.picture);
    EXPECT_EQ(p.item->isVisible(), p.visible);
  }
  EXPECT_FLOAT_EQ(s->shapeBackArrow->getRotation(), 180);
  EXPECT_FLOAT_EQ(s->shapeForwardArrow->getRotation(), 0);
  // The back button pulses for attention the whole time.
  driver.advanceFrames(24);
  EXPECT_GT(s->backItem->getScale(), 1.0f);
}

// One shape's part in the opening roll. They enter six frames apart from the last to the first, so
// shape n appears on frame 6 * (16 - n): 6 for shape 15, 48 for shape 8 and 90 for shape 1.
struct RollCase {
  int shape;
  int firstFrame;  // the shape's menu is added off-screen left on this frame
  float endX;      // fraction of the width where its 0.3 s move ends
};

class OpeningRoll : public ShapeTest, public ::testing::WithParamInterface<RollCase> {};

// Follows one menu from the frame before it is added to its resting place. The session holds shape
// 9, which must not change where the roll stops.
TEST_P(OpeningRoll, EachShapeCrossesInTurnAndShapeOneStopsInTheMiddle) {
  const RollCase c = GetParam();
  start(9);
  advanceTo(static_cast<uint64_t>(c.firstFrame - 1));
  EXPECT_TRUE(menusOf(c.shape).empty());
  driver.advanceFrames(1);
  ASSERT_EQ(menusOf(c.shape).size(), 1u);
  engine::Menu* menu = menusOf(c.shape)[0];
  EXPECT_EQ(menu->getParent(), s);
  EXPECT_EQ(menu->getLocalZOrder(), 0);
  EXPECT_EQ(menu->getPosition(), Vec2(-0.5f * kW, kRowY));
  EXPECT_EQ(itemOf(menu)->getTag(), c.shape);
  EXPECT_EQ(itemOf(menu)->getSelectedImage()->getPictureFile(),
            "SS_shape_pressed" + std::to_string(c.shape) + ".png");
  // Only shape 1 can be tapped, and already while it slides in.
  EXPECT_EQ(itemOf(menu)->isEnabled(), c.shape == 1);

  // The move takes 18 frames, so after 17 the shape is just short of its end and one more brings
  // it there. For shape 1 that is 90 + 18 = 108, the value of kRollEndFrame.
  driver.advanceFrames(17);
  EXPECT_LT(menu->getPositionX(), c.endX * kW);
  EXPECT_FALSE(s->shapeForwardArrow->isVisible());
  EXPECT_EQ(adSteps(), 0u);
  driver.advanceFrames(1);
  EXPECT_EQ(menu->getPosition(), Vec2(c.endX * kW, kRowY));
  // The roll ends when shape 1 arrives: the forward arrow shows and the ad rotation steps once.
  EXPECT_EQ(s->shapeForwardArrow->isVisible(), c.shape == 1);
  EXPECT_EQ(adSteps(), c.shape == 1 ? 1u : 0u);

  // Well after the roll, the single advertising step and all the resting places must be unchanged,
  // and each shape must have exactly one menu.
  advanceTo(4 * kSecond);
  EXPECT_EQ(menu->getPosition(), Vec2(c.endX * kW, kRowY));
  EXPECT_EQ(adSteps(), 1u);
  EXPECT_EQ(s->currentShape, 1);
  EXPECT_FALSE(s->shapeBackArrow->isVisible());
  for (int shape = 1; shape <= SelectShape::kShapes; ++shape)
    EXPECT_EQ(menusOf(shape).size(), 1u) << shape;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpeningRoll,
                         ::testing::Values(RollCase{15, 6, 1.5f}, RollCase{14, 12, 1.5f},
                                           RollCase{8, 48, 1.5f}, RollCase{2, 84, 1.5f},
                                           RollCase{1, 90, 0.5f}));

// A run of arrow presses and the state it must leave.
struct PressCase {
  const char* name;
  // F, B: taps on the arrows; f, b: the arrows' handlers called as if pressed while hidden.
  std::string presses;
  int shape;
  // Steps caused by the arrows alone, without the one from the end of the opening roll.
  size_t arrowAdSteps;
  bool backShown;
  bool forwardShown;
};

class RollCounter : public ShapeTest, public ::testing::WithParamInterface<PressCase> {};

// The roll count is 1 after the opening, and a step comes whenever an arrow brings it to an even
// number. One press makes it 2 and gives one step, three make it 4 and give two, whichever way
// they go.
TEST_P(RollCounter, EverySecondRollOfEitherArrowStepsTheAdsAndTheEndsNeitherRollNorCount) {
  const PressCase c = GetParam();
  start();
  waitForRollEnd();
  for (char key : c.presses) press(key);
  EXPECT_EQ(s->currentShape, c.shape);
  // The opening roll has made its step by now, so the unsigned subtraction cannot go below zero.
  EXPECT_EQ(adSteps() - 1, c.arrowAdSteps);
  EXPECT_EQ(s->shapeBackArrow->isVisible(), c.backShown);
  EXPECT_EQ(s->shapeForwardArrow->isVisible(), c.forwardShown);
  EXPECT_TRUE(s->shapeBackArrow->isEnabled());
  EXPECT_TRUE(s->shapeForwardArrow->isEnabled());
  // A press at either end still makes both sounds, although nothing rolls and nothing is counted.
  EXPECT_EQ(timesPlayed("Sounds/dragShape.wav"), c.presses.size());
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), c.presses.size());

  // One shape on the carousel, resting in the middle and ready to be picked.
  ASSERT_EQ(onCarousel(c.shape).size(), 1u);
  engine::Menu* middle = onCarousel(c.shape)[0];
  EXPECT_EQ(middle, s->shapeMenu);
  EXPECT_EQ(middle->getPosition(), Vec2(0.5f * kW, kRowY));
  EXPECT_TRUE(itemOf(middle)->isEnabled());
  for (int other = 1; other <= SelectShape::kShapes; ++other) {
    if (other == c.shape) continue;
    EXPECT_TRUE(onCarousel(other).empty()) << other;
  }
}

std::string pressCaseName(const ::testing::TestParamInfo<PressCase>& param) {
  return param.param.name;
}

// Fourteen presses bring the count from 1 to 15, passing seven even numbers, hence 7 steps. Two
// more calls beyond shape 15 change neither the shape nor that number.
INSTANTIATE_TEST_SUITE_P(
    Presses, RollCounter,
    ::testing::Values(PressCase{"OneOn", "F", 2, 1, true, true},
                      PressCase{"TwoOn", "FF", 3, 1, true, true},
                      PressCase{"ThreeOn", "FFF", 4, 2, true, true},
                      PressCase{"OnAndBack", "FB", 1, 1, false, true},
                      PressCase{"OnBackOn", "FBF", 2, 2, true, true},
                      PressCase{"OnBackOnBack", "FBFB", 1, 2, false, true},
                      PressCase{"ToTheLastShape", std::string(14, 'F'), 15, 7, true, false},
                      PressCase{"PastTheLastShape", std::string(14, 'F') + "ff", 15, 7, true,
                                false},
                      PressCase{"BeforeTheFirstShape", "b", 1, 0, false, true},
                      PressCase{"BackToTheFirstAndBeyond", "FBb", 1, 1, false, true}),
    pressCaseName);

TEST_F(ShapeTest, AHiddenArrowCannotBePressed) {
  start();
  waitForRollEnd();
  tapNode(s->shapeBackArrow);
  driver.advance(0.5);
  EXPECT_EQ(s->currentShape, 1);
  EXPECT_EQ(s->rollCount, 1);
  EXPECT_TRUE(effectsPlayed().empty());
  // The touch fell through to the screen, which throws its stars there.
  EXPECT_EQ(s->starBurst->getPosition(), centre(s->shapeBackArrow));
}

// Reverses a slide halfway. The menu coming in from the left becomes the one going out, and the
// end of the first slide must not remove it in place of its own outgoing menu.
TEST_F(ShapeTest, TheForwardArrowWorksAtOnceDuringABackSlide) {
  start();
  waitForRollEnd();
  press('F');
  ASSERT_EQ(s->currentShape, 2);
  tapNode(s->shapeBackArrow);
  // Both menus are noted now, because the next press changes which one the scene's fields point
  // to.
  engine::Menu* goingRight = s->outgoingShapeMenu;
  engine::Menu* comingFromLeft = s->incomingShapeMenu;
  EXPECT_FALSE(s->shapeBackArrow->isEnabled());
  EXPECT_TRUE(s->shapeForwardArrow->isEnabled());
  driver.advanceFrames(5);

  const size_t ads = adSteps();
  ASSERT_LT(comingFromLeft->getPositionX(), 0.5f * kW) << "shape 1 has not finished sliding in";
  tapNode(s->shapeForwardArrow);
  const float pressedAt = comingFromLeft->getPositionX();
  EXPECT_EQ(s->currentShape, 2);
  // The opening, the first roll forward, the roll back and this one make 4, an even number, which
  // is why the advertising steps once here.
  EXPECT_EQ(s->rollCount, 4);
  EXPECT_EQ(adSteps(), ads + 1);
  EXPECT_EQ(s->outgoingShapeMenu, comingFromLeft);
  EXPECT_FALSE(s->shapeForwardArrow->isEnabled());
  driver.advanceFrames(2);
  EXPECT_LT(comingFromLeft->getPositionX(), pressedAt) << "shape 1 turns round at once";

  // The first slide ends first: its own shape goes, the one sliding away to the left stays.
  driver.advanceFrames(10);
  // Compares addresses only, as a menu that has been taken off may no longer exist. That is also
  // why the position of the remaining one is read only after it has been found.
  auto onScreen = [this](const engine::Node* menu) {
    const auto& children = s->getChildren();
    return std::find(children.begin(), children.end(), menu) != children.end();
  };
  EXPECT_FALSE(onScreen(goingRight));
  ASSERT_TRUE(onScreen(comingFromLeft));
  EXPECT_GT(comingFromLeft->getPositionX(), -0.5f * kW);

  driver.advance(0.5);
  // Shape 2 also has its parked menu from the opening roll, so the check goes through onCarousel
  // and not menusOf.
  EXPECT_TRUE(onCarousel(1).empty());
  ASSERT_EQ(onCarousel(2).size(), 1u);
  EXPECT_EQ(onCarousel(2)[0]->getPosition(), Vec2(0.5f * kW, kRowY));
  EXPECT_TRUE(itemOf(onCarousel(2)[0])->isEnabled());
  EXPECT_TRUE(s->shapeBackArrow->isVisible());
  EXPECT_TRUE(s->shapeBackArrow->isEnabled());
  EXPECT_TRUE(s->shapeForwardArrow->isEnabled());
}

// How far to roll and when to tap, which decides whether the shape is at rest or still sliding.
struct PickCase {
  const char* name;
  int forwardRolls;
  // Frames after the last press (or, with no press, into the screen's life) before the tap.
  int tapFrame;
  int shape;
};

class Pick : public ShapeTest, public ::testing::WithParamInterface<PickCase> {};

// Picks a shape at rest or on the move and checks the order of what follows. The session starts
// with shape 9, which none of the cases picks, so the stored value must come from the tap.
TEST_P(Pick, StepsTheAdsTwiceStoresTheShapeAndSlidesThePouringIn) {
  const PickCase c = GetParam();
  start(9);
  if (c.forwardRolls > 0) {
    waitForRollEnd();
    for (int i = 1; i < c.forwardRolls; ++i) press('F');
    // The last roll is a bare tap, without the half second that press waits, so that tapFrame
    // counts from the moment the slide begins.
    tapNode(s->shapeForwardArrow);
  }
  driver.advanceFrames(c.tapFrame);
  engine::MenuItemImage* item = s->shapeItem;
  ASSERT_EQ(item->getTag(), c.shape);
  // The roll and the arrows have already moved the count by an amount that depends on the case, so
  // the pick is measured from here.
  const int counter = SessionManager::getSharedInstance()->adCounter;
  const size_t ads = adSteps();
  const size_t lines = driver.logLines().size();
  // The finger stays where it came down; a sliding shape moves on under it.
  const Vec2 finger = centre(item);
  driver.touchDown(finger.x, finger.y);
  driver.advanceFrames(1);
  // Read one frame after the finger came down and just before it lifts. For a sliding shape this
  // is no longer the place of the touch, and the stars must follow the shape.
  const Vec2 shapeAt = centre(item);
  driver.touchUp(finger.x, finger.y);

  EXPECT_EQ(SessionManager::getSharedInstance()->shape, c.shape);
  EXPECT_EQ(adSteps(), ads + 2);
  EXPECT_EQ(SessionManager::getSharedInstance()->adCounter, counter + 2);
  // One step before the shape is stored and one after, then the pouring is made.
  std::vector<std::string> expected = {"ad count = " + std::to_string(counter + 1),
                                       "ad count = " + std::to_string(counter + 2),
                                       "Entered in PouringScene createScene()"};
  std::vector<std::string> seen;
  // Keeps just the three expected lines in the order they were logged, so other output may come
  // between them but a change of order fails.
  for (const std::string& line : linesSince(lines))
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);
  // The stars pop where the picked shape stands.
  EXPECT_EQ(s->starBurst->getPosition(), shapeAt);
  EXPECT_TRUE(s->starBurst->isActive());

  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "PouringScene");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-right");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  driver.advance(0.6);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "PouringScene");
  EXPECT_NE(driver.findFirstByPicture("PS_mold" + std::to_string(c.shape) + ".png"), nullptr);
}

std::string pickCaseName(const ::testing::TestParamInfo<PickCase>& param) {
  return param.param.name;
}

// Frame 101 falls between shape 1's entry at 90 and its rest at 108, so that case taps it in
// motion. Ten frames into an 18-frame slide does the same for shape 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Pick,
    ::testing::Values(PickCase{"FirstWhileSlidingIn", 0, 101, 1},
                      PickCase{"FirstAtRest", 0, 150, 1}, PickCase{"Second", 1, 30, 2},
                      PickCase{"FourthWhileSlidingIn", 3, 10, 4},
                      PickCase{"Last", 14, 30, 15}),
    pickCaseName);

TEST_F(ShapeTest, BackLeadsToTheFlavoursWithOneAdStepAndKeepsTheShape) {
  start(7);
  // Sixty frames in, the opening roll is still running and has not stepped the advertising, so the
  // one step counted below comes from the back button.
  driver.advance(1.0);
  tapNode(s->backItem);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  EXPECT_EQ(adSteps(), 1u);
  EXPECT_EQ(SessionManager::getSharedInstance()->shape, 7);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectFlavour");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-left");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  // The pulse gives way to one heartbeat while the screen slides away.
  EXPECT_EQ(s->backItem->getNumberOfRunningActions(), 1u);
  driver.advanceFrames(9);
  EXPECT_FLOAT_EQ(s->backItem->getScale(), 1.15f);
  driver.advance(0.5);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "SelectFlavour");
}

// The stars move to the finger on touching down and again on moving, while no sound plays and no
// screen change is asked for.
TEST_F(ShapeTest, AFingerOnTheEmptyScreenLeavesATrailOfStars) {
  start();
  driver.advance(0.5);
  EXPECT_FALSE(s->starBurst->isActive());
  driver.touchDown(200, 150);
  EXPECT_EQ(s->starBurst->getPosition(), Vec2(200, 150));
  EXPECT_TRUE(s->starBurst->isActive());
  driver.advanceFrames(1);
  driver.touchMove(260, 170);
  EXPECT_EQ(s->starBurst->getPosition(), Vec2(260, 170));
  driver.advanceFrames(20);
  EXPECT_GT(s->starBurst->getParticleCount(), 0);
  driver.touchUp(260, 170);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(replaceRequests().empty());
}

}  // namespace
