/*
 * Checks the freezing screen from its launch to the press of the power button: the layout, the
 * lolly dragged into the fridge, the door sliding shut and the button coming on. Each step unlocks
 * the next through flags on the screen, and a banner a tenth of a second later announces it, so
 * many tests touch too early first and expect nothing to happen. Touches are sent as separate
 * down, move and up events where the effect of one of them matters. Counts of sounds show whether
 * a touch was taken.
 */
#include <string>
#include <vector>

#include "tests/freezing/FreezingTest.h"

using engine::Vec2;
using freezingtest::frames;
using freezingtest::kH;
using freezingtest::kLine;
using freezingtest::kSecond;
using freezingtest::kW;

namespace {

float at(double fraction, float length) { return static_cast<float>(fraction * length); }

class Loading : public freezingtest::FreezingTest {
 protected:
  void SetUp() override { start(); }

  // The stick starts at y = 331.2, exactly on the line. That does not count as above it, so the
  // lolly is not in the fridge from the outset.
  Vec2 stickStart() const { return {at(0.52, kW), kLine}; }
  Vec2 inTheFridge() const { return {kW / 2, at(0.57, kH)}; }
};

// Positions are fractions of the parent's size, so parts of the door are measured against the door
// and the lamps against their tray. The picture names carry the default choices: stick 5 gives
// SST_stick5, shape 4 with flavour 3 gives SS_pour_shape4-3.
TEST_F(Loading, LaysOutTheFridgeTheOpenDoorAndTheLollyOnItsStick) {
  engine::Node* background = driver.findFirstByPicture("FS_bg.jpg");
  ASSERT_NE(background, nullptr);
  engine::Size door = f->fridgeDoor->getContentSize();
  engine::Size lamps = f->lightTray->getContentSize();
  struct Placed {
    const char* what;
    engine::Node* node;
    engine::Node* parent;
    const char* picture;
    Vec2 expected;
    int z;
  };
  const Placed table[] = {
      {"background", background, f, "FS_bg.jpg", {kW / 2, kH / 2}, 1},
      {"fridge", f->fridge, f, "FS_fridge.png", {kW / 2, at(0.55, kH)}, 2},
      {"stick", f->candyStick, f, "SST_stick5.png", stickStart(), 4},
      {"door", f->fridgeDoor, f, "FS_fridge_door.png", {kW, at(0.57, kH)}, 2},
      {"lamp tray",
       f->lightTray,
       f->fridgeDoor,
       "FS_on_off_light_tray.png",
       {at(0.62, door.width), at(0.12, door.height)},
       0},
      {"clock",
       f->counterTray,
       f->fridgeDoor,
       "FS_counter_tray.png",
       {at(0.3, door.width), at(0.12, door.height)},
       0},
      {"red lamp",
       f->redLight,
       f->lightTray,
       "FS_fridge_red_light.png",
       {lamps.width / 2, at(0.8, lamps.height)},
       0},
      {"green lamp",
       f->greenLight,
       f->lightTray,
       "FS_fridge_green_light.png",
       {lamps.width / 2, at(0.2, lamps.height)},
       0},
      {"power menu",
       f->powerMenu,
       f->fridgeDoor,
       "",
       {at(0.8, door.width), at(0.12, door.height)},
       0},
  };
  for (const Placed& p : table) {
    ASSERT_NE(p.node, nullptr) << p.what;
    EXPECT_EQ(p.node->getParent(), p.parent) << p.what;
    EXPECT_EQ(p.node->getPictureFile(), p.picture) << p.what;
    EXPECT_NEAR(p.node->getPositionX(), p.expected.x, 1e-3) << p.what;
    EXPECT_NEAR(p.node->getPositionY(), p.expected.y, 1e-3) << p.what;
    EXPECT_EQ(p.node->getLocalZOrder(), p.z) << p.what;
  }
  // Fridge and door share z-order 2, so their order among the children decides which is drawn on
  // top.
  std::vector<engine::Node*> layer = f->getChildren();
  EXPECT_LT(std::find(layer.begin(), layer.end(), f->fridge),
            std::find(layer.begin(), layer.end(), f->fridgeDoor))
      << "the door is drawn over the fridge";

  EXPECT_FLOAT_EQ(f->candyStick->getScale(), 0.4f);
  EXPECT_EQ(f->candy->getParent(), f->candyStick);
  EXPECT_EQ(f->candy->getPictureFile(), "SS_pour_shape4-3.png");
  EXPECT_FLOAT_EQ(f->candy->getRotation(), 180);
  EXPECT_EQ(f->candy->getLocalZOrder(), 11);
  EXPECT_FLOAT_EQ(f->candy->getPositionX(), f->candyStick->getContentSize().width / 2);

  EXPECT_FALSE(f->redLight->isVisible());
  EXPECT_TRUE(f->greenLight->isVisible());
  EXPECT_EQ(f->powerButton->getNormalImage()->getPictureFile(), "FS_power_btn.png");
  EXPECT_EQ(f->powerButton->getSelectedImage()->getPictureFile(), "FS_power_btn.png");
  EXPECT_FALSE(f->powerButton->isEnabled());
  EXPECT_NEAR(f->backItem->getPositionX(), at(0.1, kW), 1e-3);
  EXPECT_NEAR(f->backItem->getPositionY(), at(0.16, kH), 1e-3);
  EXPECT_EQ(f->backItem->getParent()->getLocalZOrder(), 3);
  EXPECT_GT(f->backItem->getNumberOfRunningActions(), 0u) << "the back button pulses";

  // These flags open the screen step by step: the lolly can be touched from the start, the door
  // once isDoorTouchable comes with its banner, and opening waits for canOpenDoor at the end of
  // the countdown. The 12 is the first reading, 00:12.
  EXPECT_EQ(f->fogOpacity, 0);
  EXPECT_EQ(f->timerCount, 12);
  EXPECT_TRUE(f->canTouchStick);
  EXPECT_TRUE(f->canTouchCandy);
  EXPECT_FALSE(f->isCandyGrabbed);
  EXPECT_FALSE(f->isDoorTouchable);
  EXPECT_TRUE(f->canCloseDoor);
  EXPECT_FALSE(f->canOpenDoor);
  EXPECT_EQ(f->textBanner, nullptr);
  EXPECT_TRUE(f->counterTray->getChildren().empty()) << "the clock is dark until the first tick";
}

// Counted from where start() returns, the banner comes on the fifth frame, one sooner than
// frames(0.1) = 6 suggests. It starts a full screen width to the left, at x = -621, and reaches
// the middle 30 frames later.
TEST_F(Loading, TheFirstBannerSlidesInAfterATenthOfASecond) {
  driver.advanceFrames(4);
  EXPECT_EQ(f->textBanner, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(f->textBanner, nullptr);
  EXPECT_EQ(f->textBanner->getPictureFile(), "FS_drag_candy_text.png");
  EXPECT_EQ(f->textBanner->getLocalZOrder(), 5);
  EXPECT_FLOAT_EQ(f->textBanner->getScale(), 0.8f);
  EXPECT_FLOAT_EQ(f->textBanner->getPositionX(), -kW);
  driver.advanceFrames(frames(0.5));
  EXPECT_NEAR(f->textBanner->getPositionX(), kW / 2, 1e-3);
  EXPECT_NEAR(f->textBanner->getPositionY(), at(0.9, kH), 1e-3);
}

// The drag and the door tap take three frames together, so they are over before touches are heard
// from the fifth frame on. The second finger goes down in that gap too, but moves only after it.
TEST_F(Loading, TouchesInTheFirstTenthOfASecondAreIgnored) {
  Vec2 from = candyCentre();
  driver.touchDown(from.x, from.y);
  driver.advanceFrames(1);
  driver.touchMove(kW / 2, 700);
  driver.advanceFrames(1);
  driver.touchUp(kW / 2, 700);
  tapDoor();
  EXPECT_EQ(f->candyStick->getPosition(), stickStart());
  EXPECT_FALSE(f->isCandyGrabbed);
  EXPECT_TRUE(effectsPlayed().empty());

  // A finger that went down before the listener came stays unheard after it.
  driver.touchDown(from.x, from.y);
  driver.advanceFrames(6);
  ASSERT_NE(f->textBanner, nullptr);
  driver.touchMove(kW / 2, 700);
  EXPECT_EQ(f->candyStick->getPosition(), stickStart());
  driver.touchUp(kW / 2, 700);
  EXPECT_TRUE(effectsPlayed().empty());
}

// There is no waitForTouches() here: the button is tapped at once and must answer while the lolly
// and door are still deaf to touches.
TEST_F(Loading, TheBackButtonWorksFromTheStart) {
  freezingtest::ensureScreen("SelectStick");
  tapBack();
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/click.mp3"});
  EXPECT_TRUE(driver.hasLogLine("ad count = 1"));
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectStick");
  EXPECT_EQ(replaceRequests()[0].transition, "move-left");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
}

// One place the finger rises to, and whether the lolly must go into the fridge there.
struct Lift {
  const char* what;
  Vec2 to;
  bool placed;
};

class DragLine : public Loading, public ::testing::WithParamInterface<Lift> {};

// The lolly goes in during the move itself, before the finger is lifted. The comparison is strict:
// at y = 331.2 the stick just follows the finger, at 331.7 it jumps to its place in the fridge.
// Where the finger is across the screen makes no difference.
TEST_P(DragLine, TheLollyGoesInOnceTheFingerIsAboveTheLineAnywhereAcross) {
  const Lift& lift = GetParam();
  waitForTouches();
  Vec2 from = candyCentre();
  driver.touchDown(from.x, from.y);
  ASSERT_TRUE(f->isCandyGrabbed);
  EXPECT_EQ(f->candy->getLocalZOrder(), 7);
  driver.advanceFrames(1);
  driver.touchMove(lift.to.x, lift.to.y);
  if (!lift.placed) {
    EXPECT_EQ(f->candyStick->getPosition(), lift.to) << "the stick follows the finger";
    EXPECT_TRUE(f->isCandyGrabbed);
    EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 0u);
    EXPECT_NE(f->textBanner, nullptr);
    return;
  }
  EXPECT_EQ(f->candyStick->getPosition(), inTheFridge());
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);
  EXPECT_EQ(f->textBanner, nullptr);
  EXPECT_TRUE(banners("FS_drag_candy_text.png").empty()) << "the banner vanishes at once";
  EXPECT_FALSE(f->isCandyGrabbed);
  EXPECT_FALSE(f->canTouchCandy);
  EXPECT_FALSE(f->canTouchStick);

  // The same finger is still down; its later moves must no longer carry the lolly.
  driver.touchMove(100, 900);
  EXPECT_EQ(f->candyStick->getPosition(), inTheFridge()) << "it stays in the fridge";
  driver.touchUp(100, 900);
  // The tenth of a second runs from the move that put the lolly in: nothing after 5 frames, banner
  // and door together on the sixth.
  driver.advanceFrames(frames(0.1) - 1);
  EXPECT_FALSE(f->isDoorTouchable);
  EXPECT_EQ(f->textBanner, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(f->textBanner, nullptr);
  EXPECT_EQ(f->textBanner->getPictureFile(), "FS_door_close_text.png");
  EXPECT_TRUE(f->isDoorTouchable);
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lifts, DragLine,
    ::testing::Values(Lift{"on the line", {323, kLine}, false},
                      Lift{"just above it", {323, kLine + 0.5f}, true},
                      Lift{"above it at the left edge", {5, 340}, true},
                      Lift{"above it at the right edge", {615, 340}, true},
                      Lift{"high up", {400, 1000}, true},
                      Lift{"below it", {200, 150}, false}),
    [](const ::testing::TestParamInfo<Lift>& param) {
      // Test names may not contain spaces, so "on the line" becomes "ontheline". The descriptions
      // must stay distinct once the spaces are gone.
      std::string name;
      for (char c : std::string(param.param.what))
        if (c != ' ') name += c;
      return name;
    });

// Lifting the finger does not clear isCandyGrabbed. The next finger may therefore go down at (500,
// 120), far from the lolly at (150, 250), and its first move brings the stick straight under it.
TEST_F(Loading, ALollyLetGoBelowTheLineStaysAndTheNextDragAnywhereCarriesIt) {
  waitForTouches();
  dragCandy({150, 250});
  driver.advanceFrames(kSecond);
  EXPECT_EQ(f->candyStick->getPosition(), Vec2(150, 250));
  EXPECT_TRUE(f->isCandyGrabbed);

  driver.touchDown(500, 120);
  driver.advanceFrames(1);
  driver.touchMove(480, 200);
  EXPECT_EQ(f->candyStick->getPosition(), Vec2(480, 200));
  driver.touchMove(470, 600);
  EXPECT_EQ(f->candyStick->getPosition(), inTheFridge());
  driver.touchUp(470, 600);
  EXPECT_EQ(timesPlayed("Sounds/decorItemSelect.wav"), 1u);
}

TEST_F(Loading, TouchingTheStickAloneOnlyClicksAndBringsItForward) {
  waitForTouches();
  // The body's box is in the stick's coordinates. The point halfway between the body's upper edge
  // and the stick's upper end thus lies on the stick and off the body, and is turned into world
  // coordinates for the touch.
  engine::Rect body = f->candy->getBoundingBox();
  Vec2 aboveTheBody = f->candyStick->convertToWorldSpace(
      {f->candyStick->getContentSize().width / 2,
       (body.getMaxY() + f->candyStick->getContentSize().height) / 2});
  ASSERT_TRUE(f->candyStick->getBoundingBox().containsPoint(aboveTheBody));
  driver.touchDown(aboveTheBody.x, aboveTheBody.y);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/click.mp3"});
  EXPECT_EQ(f->candyStick->getLocalZOrder(), 7);
  EXPECT_EQ(f->candy->getLocalZOrder(), 11);
  EXPECT_FALSE(f->isCandyGrabbed);
  driver.advanceFrames(1);
  driver.touchMove(kW / 2, 700);
  driver.touchUp(kW / 2, 700);
  EXPECT_EQ(f->candyStick->getPosition(), stickStart()) << "the lolly does not follow";
  EXPECT_TRUE(f->canTouchCandy);
}

// Stick and body each answer a touch inside their own box, so a point in both clicks twice. The
// centre of the body lies outside the stick's box and adds one click, which makes three.
TEST_F(Loading, TheBodyOverTheStickClicksForBothAndGrabs) {
  waitForTouches();
  // The stick's foot runs into the body.
  Vec2 overStick = f->candyStick->convertToWorldSpace({f->candyStick->getContentSize().width / 2, 30});
  // The body is a child of the stick, so the point has to be converted to the stick's space before
  // it is compared with the body's box.
  ASSERT_TRUE(f->candy->getBoundingBox().containsPoint(f->candyStick->convertToNodeSpace(overStick)));
  ASSERT_TRUE(f->candyStick->getBoundingBox().containsPoint(overStick));
  driver.touchDown(overStick.x, overStick.y);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 2u);
  EXPECT_EQ(f->candyStick->getLocalZOrder(), 7);
  EXPECT_EQ(f->candy->getLocalZOrder(), 7);
  EXPECT_TRUE(f->isCandyGrabbed);
  driver.touchUp(overStick.x, overStick.y);

  Vec2 besideStick = candyCentre();
  ASSERT_FALSE(f->candyStick->getBoundingBox().containsPoint(besideStick));
  driver.touchDown(besideStick.x, besideStick.y);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 3u);
  driver.touchUp(besideStick.x, besideStick.y);
}

TEST_F(Loading, DoorTapsBeforeTheLollyIsInAndBeforeItsBannerAreIgnored) {
  waitForTouches();
  Vec2 doorAt = f->fridgeDoor->getPosition();
  tapDoor();
  driver.advanceFrames(3 * kSecond);
  EXPECT_EQ(f->fridgeDoor->getPosition(), doorAt);
  EXPECT_TRUE(f->canCloseDoor);
  EXPECT_TRUE(effectsPlayed().empty());

  dragCandy({kW / 2, 700});
  ASSERT_FALSE(f->canTouchCandy);
  size_t sounds = effectsPlayed().size();
  // One frame passed in the drag after the lolly went in, so these two make three of the six the
  // door waits. The tap uses the fourth, and the three below go past the sixth.
  driver.advanceFrames(2);
  tapDoor();
  EXPECT_TRUE(f->canCloseDoor) << "the door waits for its banner";
  EXPECT_EQ(effectsPlayed().size(), sounds);
  driver.advanceFrames(3);
  ASSERT_TRUE(f->isDoorTouchable);
  tapDoor();
  EXPECT_FALSE(f->canCloseDoor);
}

TEST_F(Loading, TheDoorShutsOverTheLollyInTwoSeconds) {
  putCandyIn();
  Vec2 door = onDoor();
  driver.touchDown(door.x, door.y);
  EXPECT_EQ(effectsPlayed(),
            (std::vector<std::string>{"Sounds/click.mp3", "Sounds/decorItemSelect.wav",
                                      "Sounds/click.mp3", "Sounds/fridge_close.wav"}));
  EXPECT_EQ(f->textBanner, nullptr);
  EXPECT_TRUE(banners("FS_door_close_text.png").empty());
  EXPECT_EQ(f->fridgeDoor->getLocalZOrder(), 8);
  EXPECT_GT(f->fridgeDoor->getLocalZOrder(), f->candyStick->getLocalZOrder());
  EXPECT_TRUE(f->isDoorTouchable) << "it stays touchable until the door is opened";

  driver.advanceFrames(1);
  driver.touchUp(door.x, door.y);
  driver.advanceFrames(frames(0.1) - 2);
  EXPECT_EQ(f->textBanner, nullptr);
  EXPECT_FALSE(driver.hasLogLine("arrowLoaded Succesfully"));
  driver.advanceFrames(1);
  ASSERT_NE(f->textBanner, nullptr);
  EXPECT_EQ(f->textBanner->getPictureFile(), "FS_power_btn_text.png");
  EXPECT_EQ(driver.countLogLines("arrowLoaded Succesfully"), 1u);
  EXPECT_TRUE(driver.findByPicture("Hand.png").empty()) << "no hand on this screen";

  // 6 frames have passed and 113 more make 119, one short of the end of the slide.
  driver.advanceFrames(frames(1.9) - 1);
  EXPECT_GT(f->fridgeDoor->getPositionX(), kW / 2);
  driver.advanceFrames(1);
  EXPECT_FLOAT_EQ(f->fridgeDoor->getPositionX(), kW / 2);
  EXPECT_NEAR(f->fridgeDoor->getPositionY(), at(0.57, kH), 1e-3);
  tapDoor();
  EXPECT_EQ(timesPlayed("Sounds/fridge_close.wav"), 1u) << "a shut door stays shut";
}

TEST_F(Loading, ThePowerButtonWorksFromATenthAfterTheDoorIsTappedAndRidesOnTheDoor) {
  putCandyIn();
  tapDoor();
  driver.advanceFrames(frames(0.1) - 2);
  EXPECT_FALSE(f->powerButton->isEnabled());
  // The door tap and the wait make 5 frames, so this press comes while the button is still off.
  // The frame the tap itself takes is the sixth, which is why the button is on right after it.
  tapPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 0u) << "too early";
  ASSERT_TRUE(f->powerButton->isEnabled());

  driver.advanceFrames(frames(0.4));
  Vec2 button = world(f->powerButton);
  EXPECT_GT(f->fridgeDoor->getPositionX(), kW / 2) << "the door is still sliding";
  // The button sits at 0.8 of the door's width and the door's position is its middle, so the two
  // stay 0.3 widths apart while the door slides.
  EXPECT_NEAR(button.x - world(f->fridgeDoor).x,
              at(0.8, f->fridgeDoor->getContentSize().width) -
                  f->fridgeDoor->getContentSize().width / 2,
              0.5);
  tapPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 1u);
  EXPECT_EQ(timesPlayed("Sounds/freezing.wav"), 1u);
  EXPECT_TRUE(driver.hasLogLine("ad count = 1"));
  EXPECT_TRUE(f->redLight->isVisible());
  EXPECT_FALSE(f->greenLight->isVisible());
  EXPECT_EQ(f->textBanner, nullptr);
  EXPECT_TRUE(banners("FS_power_btn_text.png").empty());
  EXPECT_FALSE(f->powerButton->isEnabled());

  // The door comes to rest after the press: the button must stay off and take no second press.
  driver.advanceFrames(frames(1.6));
  // The press ended 31 frames after the door was tapped; 96 more make 127, past the 120 at which
  // the door comes to rest.
  EXPECT_FLOAT_EQ(f->fridgeDoor->getPositionX(), kW / 2);
  EXPECT_FALSE(f->powerButton->isEnabled());
  tapPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 1u);
  EXPECT_EQ(timesPlayed("Sounds/freezing.wav"), 1u);
  EXPECT_FALSE(driver.hasLogLine("ad count = 2"));
}

// The counterpart of the test above: without a press, the end of the slide must leave the button
// on and its banner up.
TEST_F(Loading, ThePowerButtonLeftAloneStaysOnOnceTheDoorHasShut) {
  shutDoor();
  driver.advanceFrames(5 * kSecond);
  EXPECT_TRUE(f->powerButton->isEnabled());
  EXPECT_NE(f->textBanner, nullptr);
  tapPower();
  EXPECT_EQ(timesPlayed("Sounds/click2.wav"), 1u);
}

// Our lolly bodies are as tall as the stick or taller; on every shape a good part of the stick
// must still show above the body the lolly hangs from.
TEST_F(Loading, EveryShapeLeavesMuchOfItsStickShowing) {
  for (int shape = 1; shape <= 15; ++shape) {
    engine::Sprite* body = engine::Sprite::create("SS_pour_shape" + std::to_string(shape) + "-1.png");
    ASSERT_GT(body->getContentSize().height, 0) << shape;
    body->setRotation(180);
    // The body has no parent, but with the lolly's own position and half turn its box can be read
    // as if it hung on the stick.
    body->setPosition(f->candy->getPosition());
    float stickLength = f->candyStick->getContentSize().height;
    // What is left of the stick above the body's upper edge. On a stick 500 long, that edge would
    // have to stay under 300 to leave more than 0.4 showing.
    float showing = stickLength - body->getBoundingBox().getMaxY();
    EXPECT_GT(showing, 0.4f * stickLength) << "shape " << shape;
    EXPECT_LT(body->getBoundingBox().getMinY(), 0) << "shape " << shape;
  }
}

}  // namespace
