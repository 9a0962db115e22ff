/*
 * Drives a button with simulated touches and checks the events it reports, the picture it shows
 * and what happens when it is disabled, hidden or removed. The fixture lays a listening layer
 * behind the button, and both write to one journal, so an entry "layer" means the touch was not
 * kept by the button. Tests adjust the button, run the scene, touch, and compare the journal or
 * the visible picture. The last test does the same for an image view, which lets touches through
 * until it is told to take them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "tests/engine/WidgetEventNames.h"
#include "tests/support/TestPictures.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Widget;
using Type = Widget::TouchEventType;

namespace {

// A button 120 x 80 centred at (300, 400): x 240..360, y 360..440.
constexpr Vec2 kCentre{300, 400};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture files must exist and the data root must point at them before the button is
    // created, since it loads them by name.
    for (const char* file : {"b_normal.png", "b_pressed.png", "b_disabled.png"})
      ASSERT_TRUE(testsupport::writePng(folder.file(file), 120, 80));
    FileUtils::getInstance().setDataRoot(folder.path());
    scene = Scene::create();
    auto* layer = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
      // The layer has a handler for the start of a touch only, so one touch adds at most one
      // "layer" entry, whatever follows.
      journal.push_back("layer");
      return true;
    };
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                         layer);
    scene->addChild(layer);
    button = Button::create("b_normal.png", "b_pressed.png", "b_disabled.png");
    button->setPosition(kCentre);
    button->addTouchEventListener([this](Ref* sender, Type type) {
      // The prefix shows up in the journal, and fails the comparison, if the callback is handed
      // something other than the button.
      journal.push_back(std::string(sender == button ? "" : "other:") +
                        widgettest::eventName(type));
    });
    // Above the layer, which stays at the default order, so the button is offered touches first.
    scene->addChild(button, 1);
  }

  // Besides naming the picture, this checks that exactly one child is visible, which catches an
  // old picture left showing under the new one. A title is a child as well and would be counted,
  // so call it on buttons without one.
  std::string shown() const {
    Sprite* picture = button->getShownPicture();
    EXPECT_TRUE(picture && picture->isVisible());
    int visible = 0;
    for (Node* child : button->getChildren()) visible += child->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    return picture ? picture->getFileName() : "";
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Scene* scene = nullptr;
  Button* button = nullptr;
  std::vector<std::string> journal;
};

struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, moves through the others, up at the last
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the short name instead of the whole structure
// when a case fails.
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

class ButtonGesture : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGesture, ReportsTheTouchAndEndsOnlyOnTheButton) {
  driver.runScene(scene);
  const auto& path = GetParam().path;
  // The path needs at least one point. Point 0 is the press, so the moves start at index 1, and
  // the release repeats the last point.
  driver.touchDown(path.front().x, path.front().y);
  for (size_t i = 1; i < path.size(); ++i) {
    driver.advanceFrames(1);
    driver.touchMove(path[i].x, path[i].y);
  }
  driver.touchUp(path.back().x, path.back().y);
  EXPECT_EQ(journal, GetParam().expected);
}

// With the button covering x 240..360 and y 360..440, (330, 420) is still inside and (500, 400) is
// outside. Only the place of release decides between ended and canceled: sliding off and back to
// (310, 390) ends normally. A touch that starts beside the button belongs to the layer, even if it
// is lifted over the button.
INSTANTIATE_TEST_SUITE_P(
    Paths, ButtonGesture,
    ::testing::Values(Gesture{"tap", {kCentre}, {"began", "ended"}},
                      Gesture{"wiggle", {kCentre, {330, 420}}, {"began", "moved", "ended"}},
                      Gesture{"slideOff", {kCentre, {500, 400}}, {"began", "moved", "canceled"}},
                      Gesture{"slideOffAndBack",
                              {kCentre, {500, 400}, {310, 390}},
                              {"began", "moved", "moved", "ended"}},
                      Gesture{"beside", {{100, 100}, kCentre}, {"layer"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ButtonTest, PicturesFollowThePressAndTheEnabledState) {
  driver.runScene(scene);
  ASSERT_EQ(button->getChildrenCount(), 3u);
  EXPECT_EQ(button->getContentSize(), (Size{120, 80}));
  EXPECT_EQ(shown(), "b_normal.png");
  driver.touchDown(kCentre.x, kCentre.y);
  EXPECT_EQ(shown(), "b_pressed.png");
  // Sliding off shows the normal picture while the finger is still down, and coming back shows the
  // pressed one again.
  driver.touchMove(500, 400);
  EXPECT_EQ(shown(), "b_normal.png");
  driver.touchMove(kCentre.x, kCentre.y);
  EXPECT_EQ(shown(), "b_pressed.png");
  driver.touchUp(kCentre.x, kCentre.y);
  EXPECT_EQ(shown(), "b_normal.png");
  button->setEnabled(false);
  EXPECT_EQ(button->getEnabledState(), false);
  EXPECT_EQ(shown(), "b_disabled.png");
  button->setEnabled(true);
  EXPECT_EQ(button->getEnabledState(), true);
  // The button is enabled here, so brightness alone is enough to switch the picture.
  button->setBright(false);
  EXPECT_EQ(shown(), "b_disabled.png");
}

TEST_F(ButtonTest, MissingKindsOfPictureFallBackToTheNormalOne) {
  button->loadTextures("b_normal.png", "", "");
  driver.runScene(scene);
  // One picture is left as the only child, so the pressed and disabled states have to share it.
  EXPECT_EQ(button->getChildrenCount(), 1u);
  driver.touchDown(kCentre.x, kCentre.y);
  EXPECT_EQ(shown(), "b_normal.png");
  driver.touchUp(kCentre.x, kCentre.y);
  button->setEnabled(false);
  EXPECT_EQ(shown(), "b_normal.png");
  // Falling back is a normal case and must not be logged as a missing file.
  EXPECT_FALSE(driver.hasLogLine("missing file: "));
}

struct BlockedCase {
  const char* name;
  void (*block)(Button*);
};

void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class BlockedButton : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedButton, TakesNothing) {
  // Applied before the scene runs, so the button is already blocked when the tap arrives.
  GetParam().block(button);
  driver.runScene(scene);
  driver.tap(kCentre.x, kCentre.y);
  // A blocked button does not swallow the touch either: it goes on to the layer behind.
  EXPECT_EQ(journal, (std::vector<std::string>{"layer"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BlockedButton,
    ::testing::Values(BlockedCase{"disabled", [](Button* b) { b->setEnabled(false); }},
                      BlockedCase{"touchDisabled", [](Button* b) { b->setTouchEnabled(false); }},
                      BlockedCase{"hidden", [](Button* b) { b->setVisible(false); }},
                      BlockedCase{"scaledToZero", [](Button* b) { b->setScale(0); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ButtonTest, DisablingDuringATouchCancelsIt) {
  driver.runScene(scene);
  driver.touchDown(kCentre.x, kCentre.y);
  // The finger later lifts over the centre, which would normally end the press; disabling in
  // between turns that into canceled.
  button->setEnabled(false);
  driver.touchUp(kCentre.x, kCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "canceled"}));
}

TEST_F(ButtonTest, WithoutSwallowingTheLayerBelowHearsTheTouchToo) {
  button->setSwallowTouches(false);
  driver.runScene(scene);
  driver.tap(kCentre.x, kCentre.y);
  // The button still hears the touch first, and still gets its end after the layer has joined in.
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "layer", "ended"}));
}

TEST_F(ButtonTest, HitTestFollowsScaleAndRotation) {
  button->setScale(0.5f);
  button->setRotation(90);
  driver.runScene(scene);
  // Scaled to 60 x 40 and turned a quarter: x 280..320, y 370..430.
  driver.tap(315, 425);
  // Left of x 360, so it would hit the button at full size, but right of the turned box, which
  // ends at 320. The tap before it, at y 425, would miss a 60 x 40 box that was scaled but not
  // turned, since that ends at 420.
  driver.tap(330, 400);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended", "layer"}));
}

TEST_F(ButtonTest, PressedGrowthIsOffByDefault) {
  driver.runScene(scene);
  driver.touchDown(kCentre.x, kCentre.y);
  EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1);
  driver.touchUp(kCentre.x, kCentre.y);
  button->setPressedActionEnabled(true);
  button->setZoomScale(0.2f);
  driver.touchDown(kCentre.x, kCentre.y);
  // The zoom is added to the normal scale: 1 + 0.2 = 1.2. It applies to the picture, while the
  // button's own scale stays 1.
  EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(button->getScale(), 1);
  driver.touchUp(kCentre.x, kCentre.y);
  EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
  button->setTag(7);
  // Takes the place of the fixture's callback, which is why "began" and "ended" are absent from
  // the journal.
  button->addTouchEventListener([this](Ref* sender, Type type) {
    if (type != Type::ENDED) return;
    // The tag is read before the removal, because nothing in this test keeps the button alive
    // afterwards.
    journal.push_back("tag " + std::to_string(static_cast<Node*>(sender)->getTag()));
    button->removeFromParent();
  });
  driver.runScene(scene);
  driver.tap(kCentre.x, kCentre.y);
  driver.advanceFrames(1);
  driver.tap(kCentre.x, kCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"tag 7", "layer"}));
}

TEST_F(ButtonTest, ButtonRemovedAndAddedAgainStillTakesTouches) {
  driver.runScene(scene);
  // Holds the button while it has no parent; without this reference, removal could destroy it
  // before it is added again.
  RefPtr<Button> keep(button);
  button->removeFromParent();
  scene->addChild(button, 1);
  driver.tap(kCentre.x, kCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, LeavingTheStageMidPressIsQuietAndForgetsTheTouch) {
  driver.runScene(scene);
  RefPtr<Button> keep(button);
  driver.touchDown(kCentre.x, kCentre.y);
  // Unlike disabling, leaving the stage reports no canceled event. The highlight is cleared and
  // the touch dropped, so the later release is silent and the next tap starts a fresh press.
  button->removeFromParent();
  EXPECT_FALSE(button->isHighlighted());
  driver.touchUp(kCentre.x, kCentre.y);
  scene->addChild(button, 1);
  driver.tap(kCentre.x, kCentre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "began", "ended"}));
}

TEST_F(ButtonTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
  driver.runScene(scene);
  driver.touchDown(kCentre.x, kCentre.y, 0);
  // At x 310 this finger is also over the button, but the press in progress keeps the button busy
  // and the touch falls to the layer. Its release far outside must not cancel the first finger's
  // press.
  driver.touchDown(kCentre.x + 10, kCentre.y, 1);
  driver.touchMove(600, 600, 1);
  driver.touchUp(600, 600, 1);
  driver.touchUp(kCentre.x, kCentre.y, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"began", "layer", "ended"}));
}

TEST_F(ButtonTest, TitleIsCentredOverThePictures) {
  button->setTitleText("Go");
  driver.runScene(scene);
  ASSERT_NE(button->getTitleRenderer(), nullptr);
  EXPECT_EQ(button->getTitleText(), "Go");
  // Half of 120 x 80, measured from the button's own corner and not from the scene's.
  EXPECT_EQ(button->getTitleRenderer()->getPosition(), (Vec2{60, 40}));
  // Drawn after every picture.
  EXPECT_EQ(button->getChildren().back(), button->getTitleRenderer());
}

TEST(ImageViewTest, ShowsItsPictureAsAChildAndLetsTouchesThrough) {
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::writePng(folder.file("tray.png"), 200, 90));
  FileUtils::getInstance().setDataRoot(folder.path());
  auto* scene = Scene::create();
  std::vector<std::string> journal;
  auto* layer = Layer::create();
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    journal.push_back("layer");
    return true;
  };
  Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                       layer);
  scene->addChild(layer);
  // Added after the layer at the same order, so it lies on top and would be first to take a touch.
  auto* tray = ImageView::create("tray.png");
  tray->setPosition(200, 200);
  scene->addChild(tray);
  driver.runScene(scene);
  EXPECT_EQ(tray->getContentSize(), (Size{200, 90}));
  ASSERT_NE(tray->getPicture(), nullptr);
  // The picture is a separate child placed at the middle of the 200 x 90 view, hence (100, 45).
  EXPECT_EQ(tray->getPicture()->getPosition(), (Vec2{100, 45}));
  EXPECT_EQ(driver.findFirstByPicture("tray.png"), tray->getPicture());
  driver.tap(200, 200);
  // The first tap passed through to the layer. From here the view takes touches itself, so the
  // second tap adds no further entry.
  tray->setTouchEnabled(true);
  driver.tap(200, 200);
  EXPECT_EQ(journal, (std::vector<std::string>{"layer"}));
}

}  // namespace
