/*
 * Drives a ListView with simulated touches and time, and checks what its buttons hear and where
 * its content moves. The fixture's build() puts the list in front of a touch-catching layer;
 * buttons and layer write to one shared journal, so its contents tell who received each touch and
 * in which order. Tests call build() first, then move the finger through the driver, and compare
 * the journal and the scroll offset. Many of them run in both directions, with helpers that turn
 * "forward" and "start" into the right axis and sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tests/engine/WidgetEventNames.h"
#include "tests/support/TestPictures.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ListView;
using engine::ui::Widget;
using Direction = ListView::Direction;
using Type = Widget::TouchEventType;

namespace {

// A 300 x 300 list at (0, 100) of ten 100 x 100 buttons, centred across it: 1000 long, so the
// scroll offset runs over [-700, 0]. In both directions button 1 is centred at (150, 250) and
// (250, 250) / (150, 150) is list background with no button.
constexpr Vec2 kButton1{150, 250};

class ScrollTest : public ::testing::Test {
 protected:
  // Only the picture and the data root are prepared here. The scene waits for build(), because
  // each test picks its own direction and bounce setting.
  void SetUp() override {
    ASSERT_TRUE(testsupport::writePng(folder.file("b.png"), 100, 100));
    FileUtils::getInstance().setDataRoot(folder.path());
  }

  void build(Direction direction, bool bounce = false) {
    // offset(), the bounds, forward() and background() all read this flag, so they are meaningful
    // only after build().
    vertical = direction == Direction::VERTICAL;
    scene = Scene::create();
    auto* layer = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch. The journal shows "layer" only when neither the list nor a
    // button in front has taken it.
    listener->onTouchBegan = [this](Touch*, Event*) {
      journal.push_back("layer");
      return true;
    };
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                         layer);
    scene->addChild(layer);
    list = ListView::create();
    for (int i = 0; i < 10; ++i) {
      auto* button = Button::create("b.png", "b.png");
      button->setTag(i);
      // An entry is the tag and the event name, as in "b1:began". The tag is the button's index in
      // the list.
      button->addTouchEventListener([this](Ref* sender, Type type) {
        journal.push_back("b" + std::to_string(static_cast<Node*>(sender)->getTag()) + ":" +
                          widgettest::eventName(type));
      });
      list->pushBackCustomItem(button);
    }
    // Centring across the list is what puts button 1 at (150, 250) in both directions.
    list->setGravity(vertical ? ListView::Gravity::CENTER_HORIZONTAL
                              : ListView::Gravity::CENTER_VERTICAL);
    list->setContentSize({300, 300});
    list->setPosition(0, 100);
    list->setDirection(direction);
    list->setBounceEnabled(bounce);
    // The higher z-order puts the list in front of the layer, so it is offered touches first.
    scene->addChild(list, 1);
    driver.runScene(scene);
  }

  // Reads the one coordinate of the container that scrolling changes.
  float offset() const {
    Vec2 p = list->getInnerContainerPosition();
    return vertical ? p.y : p.x;
  }
  // The offset at the start of the list and at its far end.
  float startBound() const { return vertical ? -700 : 0; }
  // The bound is 300 - 1000 = -700. A vertical list has its first item at the top of the
  // container, so it starts at -700 and rises to 0; a horizontal one starts at 0 and falls to
  // -700.
  float farBound() const { return vertical ? 0 : -700; }
  // A finger movement of `d` towards the far end of the list.
  Vec2 forward(float d) const { return vertical ? Vec2{0, d} : Vec2{-d, 0}; }
  // A list point with no button on it.
  Vec2 background() const { return vertical ? Vec2{250, 250} : Vec2{150, 150}; }

  // Offsets frame by frame for `seconds` of simulated time.
  std::vector<float> watch(double seconds) {
    // Counts 60 frames to the second, so 3 seconds give 180 values. The first value is taken after
    // one frame has passed, not at the moment of the call.
    std::vector<float> offsets;
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      driver.advanceFrames(1);
      offsets.push_back(offset());
    }
    return offsets;
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Scene* scene = nullptr;
  ListView* list = nullptr;
  bool vertical = true;
  // Shared by the buttons and the layer, so one comparison checks receivers, events and their
  // order.
  std::vector<std::string> journal;
};

class BothDirections : public ScrollTest, public ::testing::WithParamInterface<Direction> {};

TEST_P(BothDirections, ListStartsAtItsBeginning) {
  build(GetParam());
  EXPECT_EQ(offset(), startBound());
  // The view spans y 100 to 400. In a vertical list the first button's centre is 400 - 50 = 350,
  // in a horizontal one it is 50 from the left edge.
  EXPECT_EQ(list->getItem(0)->convertToWorldSpace({50, 50}),
            vertical ? Vec2(150, 350) : Vec2(50, 250));
}

TEST_P(BothDirections, TapFiresBeganThenEnded) {
  build(GetParam());
  // The exact journal also shows that the layer behind the list heard nothing.
  driver.tap(kButton1.x, kButton1.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"b1:began", "b1:ended"}));
  EXPECT_EQ(offset(), startBound());
}

TEST_P(BothDirections, DragCancelsTheButtonUnderTheFingerAndScrolls) {
  build(GetParam());
  driver.touchDown(kButton1.x, kButton1.y);
  Vec2 p = kButton1;
  for (int i = 0; i < 5; ++i) {
    // A frame passes before every move, so the drag is spread over time as a real finger's would
    // be.
    driver.advanceFrames(1);
    p += forward(8);
    driver.touchMove(p.x, p.y);
  }
  // Moved 40: the first step of 8 stayed under the threshold, the second made it a scroll.
  EXPECT_EQ(journal, (std::vector<std::string>{"b1:began", "b1:moved", "b1:canceled"}));
  // The whole 40 counts, including the first 8 that were still under the threshold: -700 + 40 =
  // -660 when vertical, -40 when horizontal.
  EXPECT_FLOAT_EQ(offset(), startBound() + (vertical ? 40 : -40));
  driver.touchUp(p.x, p.y);
  // Time passes after the release to show that a cancelled button gets no late "ended".
  driver.advance(3);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_P(BothDirections, SmallJitterIsStillATap) {
  build(GetParam());
  driver.touchDown(kButton1.x, kButton1.y);
  // 9 stays under the scroll threshold, so the button hears the move, keeps the touch and still
  // ends as a tap.
  Vec2 p = kButton1 + forward(9);
  driver.touchMove(p.x, p.y);
  driver.touchUp(p.x, p.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"b1:began", "b1:moved", "b1:ended"}));
  EXPECT_EQ(offset(), startBound());
}

TEST_P(BothDirections, MovingAcrossTheListIsNoScroll) {
  build(GetParam());
  // Only the 3 along the list count towards scrolling. The 40 across it keep the finger on the
  // button, which reaches 50 from its centre, so the touch finishes as "ended".
  Vec2 across = vertical ? Vec2{40, 3} : Vec2{3, 40};
  driver.touchDown(kButton1.x, kButton1.y);
  driver.touchMove(kButton1.x + across.x, kButton1.y + across.y);
  driver.touchUp(kButton1.x + across.x, kButton1.y + across.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"b1:began", "b1:moved", "b1:ended"}));
}

TEST_P(BothDirections, ContentFollowsAFingerOnTheBackground) {
  build(GetParam());
  Vec2 start = background();
  driver.touchDown(start.x, start.y);
  Vec2 p = start + forward(60);
  driver.advanceFrames(1);
  driver.touchMove(p.x, p.y);
  // The finger rests here without lifting. The content must stay under it, and the list still
  // counts as scrolling.
  driver.advanceFrames(10);
  EXPECT_FLOAT_EQ(offset(), startBound() + (vertical ? 60 : -60));
  EXPECT_TRUE(list->isScrolling());
  // The list itself takes a touch on its background, so it does not fall through to the layer.
  EXPECT_TRUE(journal.empty());
}

TEST_P(BothDirections, ButtonsScrolledOutOfTheViewTakeNoTouches) {
  build(GetParam());
  // Button 3 lies just past the view's edge, inside the container.
  Vec2 hidden = vertical ? Vec2{150, 50} : Vec2{350, 250};
  // The vertical centre is 350 - 3 * 100 = 50, below the view's lower edge at 100; the horizontal
  // one is 50 + 300 = 350, right of the edge at 300.
  EXPECT_EQ(list->getItem(3)->convertToWorldSpace({50, 50}), hidden);
  driver.tap(hidden.x, hidden.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"layer"}));
}

INSTANTIATE_TEST_SUITE_P(Directions, BothDirections,
                         ::testing::Values(Direction::VERTICAL, Direction::HORIZONTAL),
                         [](const auto& p) {
                           return std::string(p.param == Direction::VERTICAL ? "vertical"
                                                                             : "horizontal");
                         });

// One fling: which way the list runs, whether it may bounce, and which end is hit.
struct EndCase {
  const char* name;
  Direction direction;
  bool bounce;
  bool towardsStart;  // fling back to the start from the far end
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ScrollEnds : public ScrollTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEnds, FlingStopsAtTheEndAndComesToRest) {
  const EndCase& c = GetParam();
  build(c.direction, c.bounce);
  float end = c.towardsStart ? startBound() : farBound();
  // Flips the finger's movement, so the same drag serves both ends.
  float sign = c.towardsStart ? -1.f : 1.f;
  if (c.towardsStart) {
    // The far end is the bottom of a vertical list and the right of a horizontal one; making both
    // calls covers either direction.
    list->jumpToBottom();
    list->jumpToRight();
  }
  // 270 in 0.1 s: fast enough to glide on past the end.
  Vec2 from = background() - forward(135 * sign);
  // The drag is centred on the background point so that it stays inside the view: vertically it
  // goes from 115 to 385 within 100 to 400.
  driver.drag(from, from + forward(270 * sign), 0.1);
  std::vector<float> offsets = watch(3);
  // How far the content ran past the end (the ends are 0 above and -700 below).
  float overshoot = 0;
  // Positions inside the range give negative values, which the maximum with 0 drops. With the end
  // at -700, an offset of -730 counts as 30 and one of -400 as nothing.
  for (float o : offsets) overshoot = std::max(overshoot, end == 0 ? o : -700 - o);
  if (c.bounce) {
    EXPECT_GT(overshoot, 1.0f);
    EXPECT_LE(overshoot, 75.0f);
  } else {
    EXPECT_EQ(overshoot, 0.0f);
  }
  // Compared exactly: the content must land on the bound itself, and the further second of frames
  // shows that it does not creep away.
  EXPECT_EQ(offsets.back(), end);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_EQ(watch(1), std::vector<float>(60, end));
}

// "Start" and "far" swap values between directions: horizontalHard flings to the start and ends at
// 0, while verticalBounceBack does the same and ends at -700.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollEnds,
    ::testing::Values(EndCase{"verticalHard", Direction::VERTICAL, false, false},
                      EndCase{"verticalBounce", Direction::VERTICAL, true, false},
                      EndCase{"verticalBounceBack", Direction::VERTICAL, true, true},
                      EndCase{"horizontalHard", Direction::HORIZONTAL, false, true},
                      EndCase{"horizontalBounce", Direction::HORIZONTAL, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollTest, AnItemMayRemoveTheWholeListWhenPicked) {
  build(Direction::HORIZONTAL);
  auto* item = static_cast<Button*>(list->getItem(1));
  // This takes the place of the listener from build(), which is why the journal has no "b1:"
  // entries.
  item->addTouchEventListener([this](Ref*, Type type) {
    if (type != Type::ENDED) return;
    journal.push_back("picked");
    // The list leaves the scene while its own button is still handling the touch. The second tap
    // at the same point then reaches the layer.
    list->removeFromParent();
  });
  driver.tap(kButton1.x, kButton1.y);
  driver.advanceFrames(1);
  driver.tap(kButton1.x, kButton1.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"picked", "layer"}));
}

TEST_F(ScrollTest, ListTakenOffStageMidDragRestsAndScrollsAgainWhenBack) {
  build(Direction::VERTICAL, true);
  // Holds a reference while the list is out of the scene; without it, removal could destroy the
  // list that is used and added again below.
  RefPtr<ListView> keep(list);
  driver.touchDown(kButton1.x, kButton1.y);
  driver.touchMove(kButton1.x, kButton1.y - 100);
  EXPECT_LT(offset(), -700);
  list->removeFromParent();
  // Leaving the scene ends the drag and brings the stretched content back to its bound at once,
  // with no frame in between.
  EXPECT_EQ(offset(), -700);
  // The release comes while the list is away and must leave nothing behind: the next drag moves it
  // by exactly 60, from -700 to -640.
  driver.touchUp(kButton1.x, kButton1.y - 100);
  scene->addChild(list, 1);
  driver.touchDown(250, 200);
  driver.touchMove(250, 260);
  EXPECT_FLOAT_EQ(offset(), -640);
  // One long step: a scroll at once, with no move reported first.
  EXPECT_EQ(journal, (std::vector<std::string>{"b1:began", "b1:canceled"}));
}

TEST_F(ScrollTest, ReleasedContentGlidesOnSlowsDownAndStops) {
  build(Direction::VERTICAL);
  // 60 in 0.1 s from the top.
  driver.drag({250, 150}, {250, 210}, 0.1);
  float released = offset();
  EXPECT_FLOAT_EQ(released, -640);
  std::vector<float> offsets = watch(3);
  ASSERT_GT(offsets.size(), 2u);
  float previous = released;
  // Large enough for the first step to pass. After that no step may be longer than the one before,
  // and none may go backwards.
  float previousStep = 1e9f;
  for (float o : offsets) {
    float step = o - previous;
    EXPECT_GE(step, 0);
    EXPECT_LE(step, previousStep);
    previous = o;
    previousStep = step;
  }
  // It went on well past the release point but stopped short of the end.
  EXPECT_GT(offsets.back(), released + 50);
  EXPECT_LT(offsets.back(), 0);
  EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollTest, WithoutInertiaContentStopsAtRelease) {
  build(Direction::VERTICAL);
  list->setInertiaScrollEnabled(false);
  driver.drag({250, 150}, {250, 210}, 0.1);
  // The content stays where the finger left it, at -700 + 60, for all 60 frames.
  EXPECT_EQ(watch(1), std::vector<float>(60, -640.0f));
}

TEST_F(ScrollTest, AFingerOnGlidingContentCatchesIt) {
  build(Direction::VERTICAL);
  driver.drag({250, 150}, {250, 250}, 0.1);
  driver.advanceFrames(5);
  float caught = offset();
  // Touching down stops the glide at once. Lifting the finger again without a move must not set it
  // going, so the old speed has to be forgotten.
  driver.touchDown(250, 300);
  EXPECT_EQ(watch(0.5), std::vector<float>(30, caught));
  driver.touchUp(250, 300);
  EXPECT_EQ(watch(0.5), std::vector<float>(30, caught));
}

TEST_F(ScrollTest, DragPastTheEndStretchesHalfAsFarAndSpringsBack) {
  build(Direction::VERTICAL, true);
  // At the top the content can only go down: the finger drags 100 down, 90 of them past the end.
  driver.touchDown(250, 300);
  driver.touchMove(250, 290);
  driver.touchMove(250, 200);
  // 100 of finger movement stretches the content by only 50, so it stands at -750.
  EXPECT_FLOAT_EQ(offset(), -700 - 50);
  driver.touchUp(250, 200);
  std::vector<float> back = watch(0.3);
  // 0.3 seconds are 18 frames. Each must bring the content strictly closer, and the last must be
  // exactly at -700, so the way back takes all 18 frames.
  for (size_t i = 1; i < back.size(); ++i) EXPECT_GT(back[i], back[i - 1]);
  EXPECT_EQ(back.back(), -700);
  EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollTest, WithoutBounceAFingerCannotDragPastTheEnd) {
  build(Direction::VERTICAL);
  driver.touchDown(250, 300);
  driver.touchMove(250, 200);
  EXPECT_EQ(offset(), -700);
  driver.touchMove(250, 400);
  // The offset follows the finger's distance from where it touched down, 400 - 300 = 100, not the
  // last move of 200. The stretch lost at the bound has to be made up before the content moves
  // again.
  EXPECT_EQ(offset(), -600);
}

// The same fling in two fresh runs, frame by frame.
std::vector<float> flingTrajectory(bool bounce) {
  // Everything is built from scratch and dropped on return, so nothing from one run can reach the
  // next; the fixture would give only one driver per test.
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  testsupport::writePng(folder.file("b.png"), 100, 100);
  FileUtils::getInstance().setDataRoot(folder.path());
  auto* scene = Scene::create();
  auto* list = ListView::create();
  for (int i = 0; i < 10; ++i) list->pushBackCustomItem(Button::create("b.png"));
  list->setContentSize({300, 300});
  list->setBounceEnabled(bounce);
  scene->addChild(list);
  driver.runScene(scene);
  driver.drag({250, 20}, {250, 290}, 0.1);
  std::vector<float> offsets;
  for (int i = 0; i < 180; ++i) {
    driver.advanceFrames(1);
    offsets.push_back(list->getInnerContainerPosition().y);
  }
  return offsets;
}

TEST(ScrollDeterminism, TheSameFlingMovesTheSameWayEveryRun) {
  for (bool bounce : {false, true}) {
    std::vector<float> first = flingTrajectory(bounce);
    // Exact equality on floats is intended: the same input has to give the same values, frame for
    // frame.
    EXPECT_EQ(first, flingTrajectory(bounce));
    // Content that never moved would also compare equal, so this makes sure there was a fling to
    // compare.
    EXPECT_NE(first.front(), first.back());
  }
}

}  // namespace
