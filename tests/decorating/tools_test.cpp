// The tool tray: its layout and slides, the four tools that repeat while held and their limits,
// mirror and delete.
#include <string>
#include <vector>

#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using engine::Vec2;

namespace {

// Frames between two repeats of a held tool (0.2 s).
constexpr int kRepeat = kSecond / 5;

class Tools : public decoratingtest::DecorationTest {
 protected:
  // One decoration stuck on and the tray slid in.
  MakerItem* ready() {
    start();
    choose(Decoration::kSweets, 2);
    MakerItem* item = attachAt(candyPoint(4));
    settle();
    return item;
  }
  // Top to bottom, in the same order as pressed(), so that one index names a tool and both its
  // pictures: 0 to 3 repeat while held, 4 mirrors, 5 deletes. The screen must have opened first,
  // since the pointers are read from it.
  std::vector<engine::Sprite*> normals() const {
    return {d->plusButton,        d->minusButton, d->rotateLeftButton,
            d->rotateRightButton, d->flipButton,  d->deleteButton};
  }
  std::vector<engine::Sprite*> pressed() const {
    return {d->plusButtonPressed,        d->minusButtonPressed, d->rotateLeftButtonPressed,
            d->rotateRightButtonPressed, d->flipButtonPressed,  d->deleteButtonPressed};
  }
};

TEST_F(Tools, TheTrayHoldsSixToolsInSeventhsOfItsHeightAndWaitsOffTheRightEdge) {
  start();
  ASSERT_NE(d->toolTray, nullptr);
  EXPECT_EQ(d->toolTray->getPictureFile(), "DS_tools_tray.png");
  EXPECT_EQ(d->toolTray->getPosition(), trayOut());
  EXPECT_EQ(d->toolTray->getLocalZOrder(), 5);
  EXPECT_EQ(d->toolTray->getScale(), 1.4f);
  // The bounding box takes in the scale of 1.4, so this checks the enlarged tray against the
  // screen width of 621.
  EXPECT_GE(d->toolTray->getBoundingBox().getMinX(), 621) << "nothing of it shows";
  EXPECT_EQ(d->toolRepeatInterval, 0.2f);
  EXPECT_EQ(d->traySlideTime, 0.5f);

  struct Row {
    const char* normal;
    const char* pressed;
    double f;
  };
  // Sevenths cut to four decimals, not rounded: 5/7 is 0.71428..., written 0.7142. The positions
  // are compared exactly, so 0.7143 would fail.
  const Row rows[] = {{"DS_plus_btn.png", "DS_plus_btn_pressed.png", 0.8571},
                      {"DS_min_btn.png", "DS_min_btn_pressed.png", 0.7142},
                      {"DS_rotate_left_btn.png", "DS_rotate_left_btn_pressed.png", 0.5714},
                      {"DS_rotate_right_btn.png", "DS_rotate_right_btn_pressed.png", 0.4285},
                      {"DS_flip_btn.png", "DS_flip_btn_pressed.png", 0.2857},
                      {"DS_delete_btn.png", "DS_delete_btn_pressed.png", 0.1428}};
  engine::Size tray = d->toolTray->getContentSize();
  const std::vector<engine::Node*>& children = d->toolTray->getChildren();
  ASSERT_EQ(children.size(), 12u);
  for (size_t i = 0; i < 6; ++i) {
    Vec2 at{0.5f * tray.width, static_cast<float>(rows[i].f * tray.height)};
    EXPECT_EQ(children[2 * i], normals()[i]);
    EXPECT_EQ(children[2 * i + 1], pressed()[i]) << "each normal picture followed by its pressed";
    EXPECT_EQ(normals()[i]->getPictureFile(), rows[i].normal);
    EXPECT_EQ(pressed()[i]->getPictureFile(), rows[i].pressed);
    EXPECT_EQ(normals()[i]->getPosition(), at) << rows[i].normal;
    EXPECT_EQ(pressed()[i]->getPosition(), at);
    EXPECT_TRUE(normals()[i]->isVisible());
    EXPECT_FALSE(pressed()[i]->isVisible());
  }
}

TEST_F(Tools, EveryAttachSlidesTheTrayInWithinHalfASecond) {
  start();
  choose(Decoration::kLetters, 1);
  attachAt(candyPoint(0));
  driver.advanceFrames(kSecond / 4);
  float halfway = d->toolTray->getPositionX();
  EXPECT_LT(halfway, trayOut().x);
  EXPECT_GT(halfway, trayIn().x);
  // The second attach comes while the first slide is still running, a quarter second into its half
  // second, and the tray must still end at the same place and not beyond it.
  attachAt(candyPoint(2));
  settle();
  EXPECT_EQ(d->toolTray->getPosition(), trayIn());
  attachAt(candyPoint(6));
  settle();
  EXPECT_EQ(d->toolTray->getPosition(), trayIn()) << "already in, it stays";
}

// read fetches the value a tool changes, so one test serves scale and rotation alike. afterFirst
// is the step taken at the touch, perRepeat the one added every 12 frames.
struct Held {
  const char* name;
  int tool;  // index into the tray from the top
  float (*read)(engine::Sprite*);
  float afterFirst;
  float perRepeat;
};

// Plain functions, because a member function such as getScale cannot be stored in read.
float scaleOf(engine::Sprite* s) { return s->getScale(); }
float rotationOf(engine::Sprite* s) { return s->getRotation(); }

class HeldTool : public Tools, public ::testing::WithParamInterface<Held> {};

// Traced for Enlarge: 1.0 before, 1.02 at the touch, still 1.02 after 11 frames, 1.04 after 12 and
// 1.06 after 24. RotateLeft goes 0, -5, -10, -15 the same way.
TEST_P(HeldTool, StepsAtOnceThenEveryFifthOfASecondUntilLifted) {
  const Held& h = GetParam();
  MakerItem* item = ready();
  engine::Sprite* tool = normals()[static_cast<size_t>(h.tool)];
  engine::Sprite* toolPressed = pressed()[static_cast<size_t>(h.tool)];
  size_t clicks = timesPlayed("Sounds/click.mp3");
  float start = h.read(item->itemSprite);
  Vec2 p = worldCentre(tool);
  driver.touchDown(p.x, p.y);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 1);
  EXPECT_FALSE(tool->isVisible());
  EXPECT_TRUE(toolPressed->isVisible());
  EXPECT_NEAR(h.read(item->itemSprite), start + h.afterFirst, 1e-5) << "one step at once";
  driver.advanceFrames(kRepeat - 1);
  EXPECT_NEAR(h.read(item->itemSprite), start + h.afterFirst, 1e-5);
  driver.advanceFrames(1);
  EXPECT_NEAR(h.read(item->itemSprite), start + h.afterFirst + h.perRepeat, 1e-5);
  driver.advanceFrames(kRepeat);
  EXPECT_NEAR(h.read(item->itemSprite), start + h.afterFirst + 2 * h.perRepeat, 1e-5);
  driver.touchUp(p.x, p.y);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_FALSE(toolPressed->isVisible());
  float released = h.read(item->itemSprite);
  // Five more repeats would fall in this second if the tool were still running.
  driver.advanceFrames(kSecond);
  EXPECT_EQ(h.read(item->itemSprite), released) << "lifting the finger stops it";
}

INSTANTIATE_TEST_SUITE_P(Tools, HeldTool,
                         ::testing::Values(Held{"Enlarge", 0, scaleOf, 0.02f, 0.02f},
                                           Held{"Shrink", 1, scaleOf, -0.02f, -0.02f},
                                           Held{"RotateLeft", 2, rotationOf, -5, -5},
                                           Held{"RotateRight", 3, rotationOf, 5, 5}),
                         [](const auto& row) { return std::string(row.param.name); });

// steps counts the one at the touch as well as the repeats, and endsAt is the scale they lead to
// from 1.0.
struct Limit {
  const char* name;
  int tool;
  int steps;
  float endsAt;
};

class ScaleLimit : public Tools, public ::testing::WithParamInterface<Limit> {};

// The limit is compared with the scale before the step. Enlarge still steps at about 2.00 and ends
// at 1 + 51 * 0.02 = 2.02; Shrink still steps at about 0.20 and ends at 1 - 41 * 0.02 = 0.18.
TEST_P(ScaleLimit, IsTestedBeforeTheStepSoTheScaleEndsJustPastIt) {
  const Limit& l = GetParam();
  MakerItem* item = ready();
  engine::Sprite* tool = normals()[static_cast<size_t>(l.tool)];
  Vec2 p = worldCentre(tool);
  driver.touchDown(p.x, p.y);
  int steps = 1;
  float last = item->itemSprite->getScale();
  // Enlarge needs 50 repeats, so 80 leaves room, and a tool without a limit ends the loop with a
  // wrong count instead of running forever.
  for (int repeat = 0; repeat < 80; ++repeat) {
    driver.advanceFrames(kRepeat);
    float now = item->itemSprite->getScale();
    // An exact match works here: a refused step leaves the very same float.
    if (now == last) break;
    last = now;
    ++steps;
  }
  driver.touchUp(p.x, p.y);
  EXPECT_EQ(steps, l.steps);
  EXPECT_NEAR(item->itemSprite->getScale(), l.endsAt, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Limits, ScaleLimit,
                         ::testing::Values(Limit{"Enlarge", 0, 51, 2.02f},
                                           Limit{"Shrink", 1, 41, 0.18f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Tools, TurningHasNoLimit) {
  MakerItem* item = ready();
  // 5 at the touch and 100 * 5 in repeats make 505. Turning left then takes off 5 + 200 * 5 =
  // 1005, which gives -500. The angle is not wrapped at 360.
  hold(d->rotateRightButton, 100 * kRepeat);
  EXPECT_FLOAT_EQ(item->itemSprite->getRotation(), 505);
  hold(d->rotateLeftButton, 200 * kRepeat);
  EXPECT_FLOAT_EQ(item->itemSprite->getRotation(), -500);
}

TEST_F(Tools, ToolsWorkOnTheSelectedDecorationOnly) {
  start();
  choose(Decoration::kSweets, 2);
  MakerItem* first = attachAt(candyPoint(0));
  MakerItem* second = attachAt(candyPoint(2));
  settle();
  tapOn(d->plusButton);
  EXPECT_FLOAT_EQ(second->itemSprite->getScale(), 1.02f);
  EXPECT_EQ(first->itemSprite->getScale(), 1.0f);
  // Attaching had selected the second; this tap moves the selection to the first.
  tapAt(candyPoint(0));
  tapOn(d->rotateRightButton);
  EXPECT_EQ(first->itemSprite->getRotation(), 5);
  EXPECT_EQ(second->itemSprite->getRotation(), 0);
}

TEST_F(Tools, MirrorPressedTwiceRestoresThePicture) {
  MakerItem* item = ready();
  tapOn(d->flipButton);
  EXPECT_TRUE(item->itemSprite->isFlippedX());
  EXPECT_FALSE(item->itemSprite->isFlippedY());
  tapOn(d->flipButton);
  EXPECT_FALSE(item->itemSprite->isFlippedX());
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 4u) << "the category, the attach, then one each";
}

TEST_F(Tools, APressShowsThePressedPictureUntilTheTouchEnds) {
  ready();
  // 4 and 5 are mirror and delete, the two that HeldTool does not cover. Delete comes last as it
  // takes the selection away, and its picture must come back although the tray is then leaving.
  for (size_t i = 4; i < 6; ++i) {
    Vec2 p = worldCentre(normals()[i]);
    driver.touchDown(p.x, p.y);
    EXPECT_FALSE(normals()[i]->isVisible());
    EXPECT_TRUE(pressed()[i]->isVisible());
    driver.advanceFrames(1);
    driver.touchUp(p.x, p.y);
    EXPECT_TRUE(normals()[i]->isVisible());
    EXPECT_FALSE(pressed()[i]->isVisible());
  }
}

TEST_F(Tools, DeleteHidesTheSelectedDecorationAndKeepsItListed) {
  start();
  choose(Decoration::kSweets, 2);
  MakerItem* first = attachAt(candyPoint(0));
  MakerItem* second = attachAt(candyPoint(2));
  settle();
  tapOn(d->deleteButton);
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 1u);
  // The item is hidden by a scale of 0: it stays a child of the screen and keeps its place in the
  // list, so code that walks the list must expect hidden items.
  EXPECT_EQ(second->itemSprite->getScale(), 0.0f);
  EXPECT_EQ(session().selectedItem, nullptr);
  EXPECT_EQ(placed(), (std::vector<MakerItem*>{first, second}));
  EXPECT_EQ(second->getParent(), d);
  settle();
  EXPECT_EQ(d->toolTray->getPosition(), trayIn()) << "one decoration still shows";

  // The delete cleared the selection, so this press has nothing to act on, and the first
  // decoration is not picked in its place.
  tapOn(d->deleteButton);
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 1u) << "nothing selected, nothing deleted";
  EXPECT_EQ(first->itemSprite->getScale(), 1.0f);
  tapOn(d->plusButton);
  EXPECT_EQ(second->itemSprite->getScale(), 0.0f) << "a deleted decoration stays deleted";

  // The first has to be selected by touch before it can go. The tray leaves after this delete,
  // when no decoration has a scale above 0.
  tapAt(candyPoint(0));
  ASSERT_EQ(session().selectedItem, first->itemSprite);
  tapOn(d->deleteButton);
  EXPECT_EQ(first->itemSprite->getScale(), 0.0f);
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(d->toolTray->getPosition(), trayOut()) << "the last visible one went";
}

TEST_F(Tools, ADeletedDecorationCannotBeGrabbedEvenRightOnItsCentre) {
  MakerItem* item = ready();
  tapOn(d->deleteButton);
  settle();
  // The hidden item is passed over by the touch, so the spot is free. The sweet chosen in ready()
  // is still chosen, and the tap attaches a second one and selects it.
  tapAt(candyPoint(4));
  EXPECT_FALSE(item->isDragging);
  EXPECT_EQ(session().selectedItem, placed().back()->itemSprite);
  EXPECT_EQ(placed().size(), 2u) << "the tap stuck a new decoration on instead";
  tapOn(d->plusButton);
  EXPECT_EQ(item->itemSprite->getScale(), 0.0f);
}

TEST_F(Tools, WithoutASelectionToolsOnlyClickAndSwapTheirPictures) {
  MakerItem* item = ready();
  tapOn(d->deleteButton);
  size_t clicks = timesPlayed("Sounds/click.mp3");
  for (engine::Sprite* tool : normals()) {
    // With the one decoration deleted the tray starts to slide out, so the centre is asked for
    // anew at each press.
    Vec2 p = worldCentre(tool);
    driver.touchDown(p.x, p.y);
    EXPECT_FALSE(tool->isVisible());
    // One frame past a repeat, so a repeating tool would have acted twice. The click count below
    // grows by 1 a press, so repeats make no click.
    driver.advanceFrames(kRepeat + 1);
    driver.touchUp(p.x, p.y);
  }
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks + 6);
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 1u);
  EXPECT_EQ(item->itemSprite->getScale(), 0.0f);
  EXPECT_EQ(item->itemSprite->getRotation(), 0.0f);
  EXPECT_FALSE(item->itemSprite->isFlippedX());
}

TEST_F(Tools, ACancelledHoldStopsLikeALiftedFinger) {
  MakerItem* item = ready();
  Vec2 p = worldCentre(d->rotateLeftButton);
  driver.touchDown(p.x, p.y);
  driver.advanceFrames(kRepeat);
  driver.touchCancel(p.x, p.y);
  // -5 at the touch and -5 from the repeat after 12 frames.
  EXPECT_EQ(item->itemSprite->getRotation(), -10);
  driver.advanceFrames(kSecond);
  EXPECT_EQ(item->itemSprite->getRotation(), -10) << "no turning on by itself";
  EXPECT_TRUE(d->rotateLeftButton->isVisible());
  EXPECT_FALSE(d->rotateLeftButtonPressed->isVisible());
}

TEST_F(Tools, AToolTouchAlsoRunsTheScreensOtherChecks) {
  MakerItem* item = ready();
  // Counted before the tap, so the one line more must come from the tool touch itself: a tool does
  // not keep the touch from the rest of the screen.
  size_t screenTouches = driver.countLogLines("ItemsArray Size: 1");
  tapOn(d->plusButton);
  EXPECT_EQ(driver.countLogLines("ItemsArray Size: 1"), screenTouches + 1);
  EXPECT_FLOAT_EQ(item->itemSprite->getScale(), 1.02f);
}

}  // namespace
