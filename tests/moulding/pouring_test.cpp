/*
 * Plays the pouring screen headlessly, frame by frame, and checks what it draws, sounds, logs and
 * leads to. The fixture launches the scene with a shape and a flavour in the session, and its
 * helpers turn finger work and the scene's own fields into a few plain quantities, such as the
 * drawn height of the fill. The tests then count frames exactly: two units of fill a frame, a
 * change of stream picture after 12 frames, a bubble every 60 or 30. A test has to call start
 * first, because the other helpers read through the scene pointer it sets.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/CandyPictures.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/moulding/PouringScene.h"
#include "scenes/moulding/SelectShape.h"
#include "tests/moulding/MouldingTest.h"

using engine::Vec2;
using mouldingtest::kH;
using mouldingtest::kSecond;
using mouldingtest::kW;

namespace {

// The scene's fields are read directly, so a test can compare the amount poured with the amount
// drawn. The parameterised suites below derive from this class and add a case type.
class PouringTest : public mouldingtest::MouldingTest {
 protected:
  // This hides the base class's start template, hence the qualified call. The session is filled
  // inside the factory, just before createScene, so the scene is built from these two numbers. The
  // return type is void because ASSERT_NE can only be used in a void function.
  void start(int shape, int flavour) {
    p = MouldingTest::start<PouringScene>("PouringScene", [shape, flavour] {
      SessionManager::getSharedInstance()->shape = shape;
      SessionManager::getSharedInstance()->flavour = flavour;
      return PouringScene::createScene();
    });
    // A null here means the running screen was not a PouringScene, and everything after this would
    // read through p.
    ASSERT_NE(p, nullptr);
  }

  // The button is a direct child of the scene, so its position already serves as the touch point
  // and needs no conversion, unlike in tapNode. The finger stays down until release or a cancel.
  void press() {
    Vec2 at = p->pushButton->getPosition();
    driver.touchDown(at.x, at.y);
  }
  // Lifts the finger where press put it down; the button does not move between the two.
  void release() {
    Vec2 at = p->pushButton->getPosition();
    driver.touchUp(at.x, at.y);
  }
  // What the mould shows poured after a press held for this many frames: the first frame only
  // starts the pour, and each step draws what was poured before it.
  static float drawnAfter(int framesHeld) { return 2.0f * static_cast<float>(framesHeld - 2); }

  // The height of the visible fill. It lags one step behind the amount poured: after 60 frames
  // held, 118 units have left fillRemaining but 116 are drawn.
  float drawn() const { return p->mouldFill->getContentSize().height; }
  // Takes the sprite's position as its middle. While the fill grows, its middle has to rise by
  // half of each step for this value to stay put, which is what the Fill tests check.
  float fillBottom() const {
    return p->mouldFill->getPositionY() - p->mouldFill->getContentSize().height / 2;
  }
  // Moving bubbles are told from the still ones by their picture, since both are children of the
  // machine's fill. The order of the children is kept, so the newest bubble is at the back.
  std::vector<engine::Sprite*> risingBubbles() const {
    std::vector<engine::Sprite*> bubbles;
    for (engine::Node* child : p->machineFill->getChildren())
      if (child->getPictureFile() == "PS_bubbles_in_machine_one.png")
        bubbles.push_back(static_cast<engine::Sprite*>(child));
    return bubbles;
  }
  // True only if both stream pictures have an action running; one alone does not count as a
  // flicker.
  bool streamFlickering() const {
    return p->pourStreamOne->getNumberOfRunningActions() > 0 &&
           p->pourStreamTwo->getNumberOfRunningActions() > 0;
  }

  // Null until start has run. Tests that leave the screen stop using it once the next screen has
  // taken over.
  PouringScene* p = nullptr;
};

// Shape 3 and flavour 2 differ, so a name built with the two swapped would show: the fill has to
// be shape3-2, not shape2-3. The log is searched as well, because a picture can carry the right
// name and still be absent from the pack.
TEST_F(PouringTest, NamesEveryPictureFromTheShapeAndTheFlavour) {
  start(3, 2);
  EXPECT_EQ(p->machineFill->getPictureFile(), "PS_machine_fill2.png");
  EXPECT_EQ(p->mould->getPictureFile(), "PS_mold3.png");
  EXPECT_EQ(p->shapeFill->getPictureFile(), "SS_pour_shape3-2.png");
  EXPECT_EQ(p->mouldFill->getPictureFile(), "SS_pour_shape3-2.png");
  EXPECT_EQ(p->pourStreamOne->getPictureFile(), "PS_pour_flavour2-1.png");
  EXPECT_EQ(p->pourStreamTwo->getPictureFile(), "PS_pour_flavour2-2.png");
  EXPECT_EQ(p->pushButton->getPictureFile(), "PS_push.png");
  for (const std::string& line : driver.logLines())
    EXPECT_EQ(line.find("missing file"), std::string::npos) << line;
}

// Positions are compared exactly, so the expected values are worked out in double and then
// narrowed to float where the factor is a double such as 0.86. Doing the sums in float could
// differ in the last bit and fail.
TEST_F(PouringTest, LaysOutTheMachineTheMouldAndTheButtons) {
  start(6, 5);
  EXPECT_TRUE(driver.hasLogLine("Entered in PouringScene createScene()"));
  struct Placed {
    engine::Node* node;
    engine::Node* parent;
    Vec2 at;
    int z;
  };
  // The fill is placed in fractions of the machine's size and the still bubbles in fractions of
  // the fill's size, as each position is relative to the node's parent.
  engine::Size machine = p->machine->getContentSize();
  engine::Size fill = p->machineFill->getContentSize();
  engine::Node* stillBubbles = driver.findFirstByPicture("PS_bubbles_in_machine.png");
  ASSERT_NE(stillBubbles, nullptr);
  for (const Placed& c : {
           Placed{p->background, p, {0.5f * kW, 0.5f * kH}, 0},
           Placed{p->machine, p, {0.5f * kW, static_cast<float>(0.86 * kH)}, 2},
           Placed{p->machineFill, p->machine,
                  {static_cast<float>(0.48 * machine.width),
                   static_cast<float>(0.76 * machine.height)},
                  -1},
           Placed{stillBubbles, p->machineFill, {0.5f * fill.width, 0.5f * fill.height}, 0},
           Placed{p->pushButton, p,
                  {static_cast<float>(0.485 * kW), static_cast<float>(0.78 * kH)}, 3},
           Placed{p->mould, p, {0.5f * kW, static_cast<float>(0.35 * kH)}, 10},
           Placed{p->mouldFill, p, {0.5f * kW, static_cast<float>(0.35 * kH)}, 0},
           Placed{p->pourStreamOne, p, {static_cast<float>(0.485 * kW), 0.5f * kH}, 1},
           Placed{p->pourStreamTwo, p, {static_cast<float>(0.485 * kW), 0.5f * kH}, 1},
       }) {
    SCOPED_TRACE(c.node->getPictureFile());
    EXPECT_EQ(c.node->getParent(), c.parent);
    EXPECT_EQ(c.node->getPosition(), c.at);
    EXPECT_EQ(c.node->getLocalZOrder(), c.z);
  }
  EXPECT_TRUE(p->mould->isFlippedY());
  EXPECT_TRUE(p->mouldFill->isFlippedY());
  // An empty mould has a fill sprite of height 0, so the pour has something to grow from and
  // nothing shows.
  EXPECT_EQ(p->mouldFill->getContentSize().height, 0);
  EXPECT_EQ(p->mouldFill->getAnchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(p->pourStreamOne->getOpacity(), 0);
  EXPECT_EQ(p->pourStreamTwo->getOpacity(), 0);
  EXPECT_EQ(p->starBurst->getParent(), p->mould);
  EXPECT_EQ(p->starBurst->getLocalZOrder(), 10);
  EXPECT_FALSE(p->starBurst->isActive());
  // The fill height comes from the full candy picture and must equal the mould's height, or a
  // finished pour would stop short of the mould's edge or run past it.
  EXPECT_FLOAT_EQ(p->fillHeight, p->shapeFill->getContentSize().height);
  EXPECT_FLOAT_EQ(p->fillHeight, p->mould->getContentSize().height);
  EXPECT_EQ(p->fillRemaining, p->fillHeight);

  EXPECT_EQ(p->backItem->getTag(), PouringScene::kBackTag);
  // The menu items sit inside a menu, so their place on the screen is found through centre and not
  // through getPosition.
  EXPECT_NEAR(centre(p->backItem).x, 0.1 * kW, 1e-3);
  EXPECT_NEAR(centre(p->backItem).y, 0.16 * kH, 1e-3);
  // Next comes hidden on the screen's first frame, with the pop sound.
  ASSERT_NE(p->nextItem, nullptr);
  EXPECT_EQ(p->nextItem->getTag(), PouringScene::kNextTag);
  EXPECT_FALSE(p->nextItem->isVisible());
  EXPECT_NEAR(centre(p->nextItem).x, 0.9 * kW, 1e-3);
  EXPECT_NEAR(centre(p->nextItem).y, 0.16 * kH, 1e-3);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/itemPopOut.mp3"});
}

// The expected upright stretch of the stream for one shape.
struct ScaleCase {
  int shape;
  float one, two;  // up and down, frame one and frame two
};

class StreamScale : public PouringTest, public ::testing::WithParamInterface<ScaleCase> {};

// Only the vertical scale depends on the shape; the widths stay 1.5 and 1.45. Shapes 7 and 1 stand
// for the default, where the two frames also differ in height.
TEST_P(StreamScale, TheStreamIsShorterForShapesWithADipOrAShortBody) {
  const ScaleCase c = GetParam();
  start(c.shape, 8);
  EXPECT_FLOAT_EQ(p->pourStreamOne->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(p->pourStreamTwo->getScaleX(), 1.45f);
  EXPECT_FLOAT_EQ(p->pourStreamOne->getScaleY(), c.one);
  EXPECT_FLOAT_EQ(p->pourStreamTwo->getScaleY(), c.two);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StreamScale,
                         ::testing::Values(ScaleCase{4, 1.25f, 1.25f}, ScaleCase{6, 1.25f, 1.25f},
                                           ScaleCase{5, 1.4f, 1.4f}, ScaleCase{14, 1.4f, 1.4f},
                                           ScaleCase{9, 1.3f, 1.3f}, ScaleCase{12, 1.0f, 1.0f},
                                           ScaleCase{7, 1.5f, 1.45f}, ScaleCase{1, 1.5f, 1.45f}));

// A mould and a filling, which together choose the picture that is poured.
struct FillCase {
  int shape;
  int flavour;
};

class Fill : public PouringTest, public ::testing::WithParamInterface<FillCase> {};

// Follows one pour through hold, pause and second hold. The drawn height goes from 116 after 60
// frames, unchanged through the pause, to 174 after 30 more held frames, and the foot of the fill
// stays at the same place throughout.
TEST_P(Fill, GrowsTwoUnitsAFrameWhileHeldStopsOnReleaseAndGoesOnFromThere) {
  const FillCase c = GetParam();
  start(c.shape, c.flavour);
  driver.advance(0.5);
  // The mould is placed by its middle and is as high as a full fill, so half of that height below
  // its position is the lower edge.
  const float bottom = p->mould->getPositionY() - p->fillHeight / 2;

  press();
  EXPECT_EQ(p->pushButton->getPictureFile(), "PS_push_pressed.png");
  EXPECT_EQ(timesPlayed("Sounds/pouringLiquid.mp3"), 1u);
  driver.advanceFrames(kSecond);
  EXPECT_FLOAT_EQ(drawn(), drawnAfter(kSecond));
  // The first of the 60 frames only starts the pour, leaving 59 steps of 2 units: 118 poured, 116
  // drawn. The offset grows by 1 a step, half the growth in height, and so ends at 59.
  EXPECT_FLOAT_EQ(p->fillRemaining, p->fillHeight - drawnAfter(kSecond) - 2);
  EXPECT_FLOAT_EQ(p->fillOffset, static_cast<float>(kSecond - 1));
  // The fill is the lower part of the upturned full candy, standing on the mould's lower edge.
  EXPECT_FLOAT_EQ(fillBottom(), bottom);
  EXPECT_EQ(p->mouldFill->getPictureFile(), candy::bodyPicture(c.shape, c.flavour));
  EXPECT_EQ(p->mouldFill->getTextureRect(),
            engine::Rect(0, 0, p->shapeFill->getContentSize().width, drawn()));
  EXPECT_TRUE(p->mouldFill->isFlippedY());
  // Once poured, the fill lies above the streams at 1 and below the mould at 10, so the liquid
  // covers the stream and the mould's rim covers the liquid.
  EXPECT_EQ(p->mouldFill->getLocalZOrder(), 5);
  EXPECT_EQ(p->mouldFill->getParent(), p);

  release();
  const float held = drawn();
  const float remaining = p->fillRemaining;
  EXPECT_EQ(p->pushButton->getPictureFile(), "PS_push.png");
  // Letting go silences the pouring sound, and nothing may be played after that.
  EXPECT_EQ(driver.audio().calls().back().op,
            engine::RecordingAudioEngine::Call::Op::StopAllEffects);
  driver.advanceFrames(kSecond / 2);
  EXPECT_FLOAT_EQ(drawn(), held);
  EXPECT_FLOAT_EQ(p->fillRemaining, remaining);
  EXPECT_FLOAT_EQ(fillBottom(), bottom);

  press();
  EXPECT_EQ(timesPlayed("Sounds/pouringLiquid.mp3"), 2u);
  driver.advanceFrames(kSecond / 2);
  // The extra 2 is the step that was poured but not yet drawn at release. Then 30 frames give 29
  // steps, so 118 + 58 = 176 units are poured and 174 drawn.
  EXPECT_FLOAT_EQ(drawn(), held + 2 + drawnAfter(kSecond / 2));
  EXPECT_FLOAT_EQ(fillBottom(), bottom);
  EXPECT_FALSE(p->nextItem->isVisible());
  EXPECT_TRUE(p->burstPending);
  EXPECT_TRUE(replaceRequests().empty());
}

// Runs a pour to its end frame by frame, to pin down the frame on which the reward appears, then
// presses again to see that the finished mould stays as it is.
TEST_P(Fill, AFullMouldShowsNextAndThrowsStarsTogetherOnceAndTakesNoMore) {
  const FillCase c = GetParam();
  start(c.shape, c.flavour);
  driver.advance(0.5);
  press();
  int frames = 0;
  // The cap of 1200 frames keeps a pour that never finishes from hanging the test; the assertion
  // after the loop then reports it.
  while (p->fillRemaining > 0 && frames < 20 * kSecond) {
    driver.advanceFrames(1);
    ++frames;
  }
  ASSERT_LE(p->fillRemaining, 0);
  // The pour takes half the picture's height in frames, after the frame that starts it.
  EXPECT_EQ(frames, static_cast<int>(p->fillHeight + 1) / 2 + 1);
  // The last step is poured but not drawn, and an odd height overshoots by one. A height of 301
  // takes 151 steps and 302 units with 300 drawn; a height of 300 takes 150 steps with 298 drawn.
  EXPECT_FLOAT_EQ(drawn(), p->fillHeight - 2 + static_cast<float>(static_cast<int>(p->fillHeight) % 2));
  EXPECT_FALSE(p->nextItem->isVisible());
  EXPECT_FALSE(p->starBurst->isActive());

  // Next and the stars wait for the step after the one that uses up the last of the fill, so both
  // must appear within this single frame.
  driver.advanceFrames(1);
  EXPECT_TRUE(p->nextItem->isVisible());
  EXPECT_TRUE(p->starBurst->isActive());
  EXPECT_EQ(driver.countLogLines("Entered in scaling value = 0"), 1u);
  engine::Size mould = p->mould->getContentSize();
  // The stars are a child of the mould, so this is the middle of the mould's upper edge in the
  // mould's own coordinates.
  EXPECT_EQ(p->starBurst->getPosition(), Vec2(0.5f * mould.width, mould.height));

  // The finger stays down for another second on the full mould, so a burst or a fill step repeated
  // on later frames would show up in the counts below.
  driver.advance(1.0);
  release();
  // The sprite itself is remembered as well as its height, so that a step replacing it with an
  // equal one would also be noticed.
  engine::Sprite* full = p->mouldFill;
  const float height = drawn();
  const size_t steps = driver.countLogLines("Entering Fill Color");
  driver.advance(3.0);
  EXPECT_FALSE(p->starBurst->isActive());

  // A later press still pours for show, but fills, bursts and sounds no more.
  press();
  EXPECT_EQ(p->pushButton->getPictureFile(), "PS_push_pressed.png");
  driver.advance(1.0);
  EXPECT_TRUE(streamFlickering());
  EXPECT_FLOAT_EQ(p->bubbleRiseTime, PouringScene::kPouringBubbleRiseTime);
  EXPECT_EQ(p->mouldFill, full);
  EXPECT_FLOAT_EQ(drawn(), height);
  EXPECT_EQ(driver.countLogLines("Entering Fill Color"), steps);
  EXPECT_EQ(driver.countLogLines("Entered in scaling value = 0"), 1u);
  EXPECT_FALSE(p->starBurst->isActive());
  EXPECT_EQ(timesPlayed("Sounds/pouringLiquid.mp3"), 1u);
  EXPECT_TRUE(p->nextItem->isVisible());
  release();
}

INSTANTIATE_TEST_SUITE_P(Moulds, Fill,
                         ::testing::Values(FillCase{1, 1}, FillCase{4, 9}, FillCase{12, 16},
                                           FillCase{15, 6}));

// Counting in frames, one is shown for frames 1 to 11, two for 12 to 23, one again for 24 to 35,
// and so on for two seconds. Release has to hide both, whichever was showing.
TEST_F(PouringTest, TheTwoStreamFramesTakeTurnsWhileHeld) {
  start(2, 4);
  driver.advance(0.5);
  press();
  // Each frame is fully shown for 0.2 s while the other is hidden.
  for (int frame = 1; frame <= 2 * kSecond; ++frame) {
    driver.advanceFrames(1);
    const bool oneShown = (frame / 12) % 2 == 0;
    ASSERT_EQ(p->pourStreamOne->getOpacity(), oneShown ? 255 : 0) << "frame " << frame;
    ASSERT_EQ(p->pourStreamTwo->getOpacity(), oneShown ? 0 : 255) << "frame " << frame;
  }
  release();
  EXPECT_EQ(p->pourStreamOne->getOpacity(), 0);
  EXPECT_EQ(p->pourStreamTwo->getOpacity(), 0);
  driver.advance(0.5);
  EXPECT_EQ(p->pourStreamOne->getOpacity(), 0);
  EXPECT_EQ(p->pourStreamTwo->getOpacity(), 0);
}

// One rate of bubbling, given in frames so that it can be checked to the frame.
struct BubbleCase {
  const char* name;
  bool holding;
  int interval;  // frames between new bubbles
  int rise;      // frames a bubble takes to rise
};

class Bubbles : public PouringTest, public ::testing::WithParamInterface<BubbleCase> {};

// Follows one bubble from the frame before it appears to the frame on which it is removed, for the
// idle machine and for a held button.
TEST_P(Bubbles, RiseFasterAndMoreOftenWhilePouring) {
  const BubbleCase c = GetParam();
  start(5, 11);
  // Idle, the timer counts from the screen's start; a press starts it again.
  uint64_t origin = 0;
  if (c.holding) {
    // Ten frames past a full second puts the idle timer in mid-interval. If the press did not
    // restart it, the next bubble would come at the wrong frame.
    driver.advanceFrames(kSecond + 10);
    press();
    origin = engine::Director::getInstance().getTotalFrames();
  }
  const size_t before = risingBubbles().size();
  // Read before the bubble appears, because making it moves the index on to the next starting
  // point.
  const int index = p->bubbleIndex;
  // Stops one frame short of the interval. When holding, that is 29 frames after the press; when
  // idle, it is frame 59 of the run, whatever number of frames the launch has used.
  driver.advanceFrames(
      static_cast<int>(origin + static_cast<uint64_t>(c.interval) - 1 -
                       engine::Director::getInstance().getTotalFrames()));
  EXPECT_EQ(risingBubbles().size(), before) << "no bubble before the interval is up";
  driver.advanceFrames(1);
  ASSERT_EQ(risingBubbles().size(), before + 1);
  engine::Sprite* bubble = risingBubbles().back();
  engine::Size fill = p->machineFill->getContentSize();
  const float x = p->bubbleStarts[static_cast<size_t>(index)] * fill.width;
  EXPECT_EQ(bubble->getPosition(), Vec2(x, static_cast<float>(0.1 * fill.height)));
  EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
  EXPECT_EQ(bubble->getLocalZOrder(), 1);
  EXPECT_EQ(p->bubbleIndex, (index + 1) % 6);

  // One frame before the end of its rise it has nearly grown to full size at the top.
  driver.advanceFrames(c.rise - 1);
  // The rise is linear: an idle bubble after 119 of its 120 frames has a scale of 0.1 + 0.9 *
  // 119/120 = 0.9925, and its height runs from 0.1 to 0.9 of the fill in the same proportion.
  const double t = static_cast<double>(c.rise - 1) / c.rise;
  EXPECT_NEAR(bubble->getScale(), 0.1 + 0.9 * t, 1e-4);
  EXPECT_NEAR(bubble->getPositionY(), 0.1 * fill.height + 0.8 * fill.height * t, 1e-3);
  EXPECT_NEAR(bubble->getPositionX(), x, 1e-4);
  const auto& children = p->machineFill->getChildren();
  EXPECT_NE(std::find(children.begin(), children.end(), bubble), children.end());
  driver.advanceFrames(1);
  // The list is held by reference and so shows the removal. The bubble's pointer is only compared
  // here, not followed, since the sprite may be gone.
  EXPECT_EQ(std::find(children.begin(), children.end(), bubble), children.end())
      << "a bubble that has risen is taken off";
}

std::string bubbleCaseName(const ::testing::TestParamInfo<BubbleCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rates, Bubbles,
                         ::testing::Values(BubbleCase{"Idle", false, kSecond, 2 * kSecond},
                                           BubbleCase{"Pouring", true, kSecond / 2, kSecond}),
                         bubbleCaseName);

// Idle bubbles come every 60 frames, so each turn of the loop sees one new bubble. Eight turns go
// past the sixth starting point and show that the cycle begins again at 0.3.
TEST_F(PouringTest, TheBubblesCycleThroughTheirSixStartingPoints) {
  start(5, 11);
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    driver.advanceFrames(kSecond);
    xs.push_back(risingBubbles().back()->getPositionX() / p->machineFill->getContentSize().width);
  }
  const std::vector<float> expected = {0.3f, 0.5f, 0.8f, 0.2f, 0.7f, 0.1f, 0.3f, 0.5f};
  ASSERT_EQ(xs.size(), expected.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5) << i;
}

// A cancel gives the button its normal picture back but leaves the pour, the stream, the fast
// bubbles and the sound running. They end with the next touch that ends, even one away from the
// button.
TEST_F(PouringTest, ACancelledPourGoesOnUntilALaterTouchEnds) {
  start(8, 3);
  driver.advance(0.5);
  press();
  driver.advanceFrames(kSecond / 2);
  Vec2 at = p->pushButton->getPosition();
  driver.touchCancel(at.x, at.y);
  EXPECT_TRUE(driver.hasLogLine("Entered in TouchCancelled"));
  EXPECT_EQ(p->pushButton->getPictureFile(), "PS_push.png");
  const float cancelledAt = drawn();
  driver.advanceFrames(kSecond / 2);
  // Thirty frames at 2 units each add 60 units, the same number as kSecond. No starting frame is
  // lost, because the pour never stopped.
  EXPECT_FLOAT_EQ(drawn(), cancelledAt + kSecond);
  EXPECT_TRUE(streamFlickering());
  EXPECT_FLOAT_EQ(p->bubbleRiseTime, PouringScene::kPouringBubbleRiseTime);
  for (const auto& call : driver.audio().calls())
    EXPECT_NE(call.op, engine::RecordingAudioEngine::Call::Op::StopAllEffects);

  // A new press on the still pouring machine starts the flicker afresh, not a second one.
  press();
  EXPECT_EQ(p->pourStreamOne->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(p->pourStreamTwo->getNumberOfRunningActions(), 1u);
  for (int frame = 0; frame < kSecond / 2; ++frame) {
    driver.advanceFrames(1);
    // The two opacities sum to 255 only when one picture is fully shown and the other hidden, so a
    // second flicker running out of step would break the sum.
    ASSERT_EQ(p->pourStreamOne->getOpacity() + p->pourStreamTwo->getOpacity(), 255);
  }
  driver.touchCancel(at.x, at.y);
  driver.advance(6.0);
  EXPECT_LE(p->fillRemaining, 0);
  EXPECT_TRUE(p->nextItem->isVisible());
  EXPECT_EQ(driver.countLogLines("Entered in scaling value = 0"), 1u);
  EXPECT_TRUE(streamFlickering());

  driver.tap(100, 600);
  EXPECT_FALSE(streamFlickering());
  EXPECT_EQ(p->pourStreamOne->getOpacity(), 0);
  EXPECT_EQ(p->pourStreamTwo->getOpacity(), 0);
  EXPECT_EQ(driver.audio().calls().back().op,
            engine::RecordingAudioEngine::Call::Op::StopAllEffects);
  EXPECT_FLOAT_EQ(p->bubbleRiseTime, PouringScene::kIdleBubbleRiseTime);
}

TEST_F(PouringTest, ATapBesideTheButtonsPoursNothingAndStopsTheSounds) {
  start(10, 7);
  driver.advance(0.5);
  const size_t lines = driver.logLines().size();
  driver.tap(100, 600);
  // The whole log since the tap is compared, so a fill step or any other extra line would fail
  // this.
  EXPECT_EQ(linesSince(lines),
            (std::vector<std::string>{"Entered in beganTouch", "Entered in TouchEnded"}));
  EXPECT_EQ(driver.audio().calls().back().op,
            engine::RecordingAudioEngine::Call::Op::StopAllEffects);
  driver.advance(1.0);
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(p->fillRemaining, p->fillHeight);
  EXPECT_EQ(timesPlayed("Sounds/pouringLiquid.mp3"), 0u);
  // The hidden next button takes no touch either.
  tapNode(p->nextItem);
  EXPECT_TRUE(replaceRequests().empty());
}

// The session still holds shape 11 on return, yet the carousel opens at shape 1: the stored choice
// does not set where it starts.
TEST_F(PouringTest, BackStepsTheAdsAndTheShapeChoiceStartsOverFromShapeOne) {
  start(11, 2);
  driver.advance(0.5);
  press();
  driver.advance(1.0);
  release();
  tapNode(p->backItem);
  EXPECT_EQ(adSteps(), 1u);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectShape");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-left");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);

  // These 150 frames cover the 30 of the slide and the 108 of the carousel's opening roll, so the
  // arrows are in their resting state.
  driver.advance(2.5);
  auto* shapes = screen<SelectShape>("SelectShape");
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(shapes->currentShape, 1);
  EXPECT_EQ(shapes->shapeItem->getTag(), 1);
  EXPECT_EQ(SessionManager::getSharedInstance()->shape, 11);
  EXPECT_EQ(shapes->rollCount, 1);
  EXPECT_TRUE(shapes->shapeForwardArrow->isVisible());
  EXPECT_FALSE(shapes->shapeBackArrow->isVisible());
}

TEST_F(PouringTest, NextLeadsToTheSticksWithACrossFadeOnceTheMouldIsFull) {
  start(2, 12);
  driver.advance(0.5);
  press();
  // Five seconds are 300 frames and up to 598 units, enough to fill this mould and bring up next.
  driver.advance(5.0);
  release();
  ASSERT_TRUE(p->nextItem->isVisible());
  EXPECT_EQ(adSteps(), 0u);
  tapNode(p->nextItem);
  EXPECT_EQ(adSteps(), 1u);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "SelectStick");
  EXPECT_EQ(replaceRequests()[0].transition, "fade");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  driver.advance(0.6);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "SelectStick");
}

}  // namespace
