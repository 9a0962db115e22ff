/*
 * Checks the flavour choice: eight trays of two buttons in a scrolling list, where a tap stores
 * the flavour's number in the session and asks for the grinding screen. The fixture launches the
 * screen and finds buttons by their picture, then taps or drags at their place in the world. A
 * button outside the list's view has to be scrolled in before it can be tapped. The remaining
 * tests make sure that scrolling or sliding off a button picks nothing, and that muted effects do
 * not stop a choice.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "scenes/mixing/SelectFlavour.h"
#include "tests/mixing/MixingTest.h"

using engine::Vec2;
using engine::ui::Button;

namespace {

constexpr float kW = 621;
constexpr float kH = 1104;
// A point on the trays between the two buttons of every tray: dragging there moves the list
// without touching a button.
constexpr float kBetweenButtons = 300;

class FlavourTest : public mixingtest::MixingTest {
 protected:
  // Has to run first in each test, as it sets the pointer the other helpers go through. Settings a
  // test needs are stored before it.
  void start() {
    launch([] { return SelectFlavour::createScene(); });
    flavours = screen<SelectFlavour>("SelectFlavour");
    ASSERT_NE(flavours, nullptr);
  }

  engine::ui::ListView* list() const { return flavours->flavourListView; }

  // Searches for the picture and takes the first one whose parent is a button, or returns null if
  // there is none. The normal and pressed pictures share one file, so either may be the one found.
  Button* button(int flavour) const {
    for (engine::Node* node : driver.findByPicture("SF_flavour" + std::to_string(flavour) + ".png"))
      if (auto* b = dynamic_cast<Button*>(node->getParent())) return b;
    return nullptr;
  }
  Vec2 centre(engine::Node* node) const {
    // A position is given in the parent's coordinates, so it is the parent that converts it to the
    // world.
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  // Scrolls the list with a finger between the buttons until the flavour's button is wholly
  // inside the list's view.
  void bringIntoView(int flavour) {
    engine::Rect view = list()->getClippingRect();
    float middle = view.getMidY();
    // Each round moves the list by at most 300 units, so a far tray takes several; the limit keeps
    // a list that does not move from looping forever.
    for (int attempt = 0; attempt < 20; ++attempt) {
      float y = centre(button(flavour)).y;
      float half = button(flavour)->getContentSize().height / 2;
      if (y - half >= view.getMinY() && y + half <= view.getMaxY()) return;
      // Positive when the button is below the middle and has to go up. For a button 500 below, the
      // first drag is 300 and the next about 200.
      float distance = std::clamp(middle - y, -300.0f, 300.0f);
      // The path is centred on the middle of the view, so the finger stays within 150 units of it
      // either way.
      Vec2 from{kBetweenButtons, middle - distance / 2};
      driver.touchDown(from.x, from.y);
      const int steps = 30;
      // One small step a frame, like a real finger; the last step, i = 30, covers the full
      // distance.
      for (int i = 1; i <= steps; ++i) {
        driver.advanceFrames(1);
        driver.touchMove(from.x, from.y + distance * static_cast<float>(i) / steps);
      }
      // Holding still before letting go leaves no speed for the list to glide on.
      driver.advanceFrames(10);
      driver.touchMove(from.x, from.y + distance);
      driver.touchUp(from.x, from.y + distance);
      driver.advance(3);
    }
    FAIL() << "flavour " << flavour << " never came into view";
  }

  // Grows as the trays move up.
  float scrollOffset() const { return list()->getInnerContainerPosition().y; }

  SelectFlavour* flavours = nullptr;
};

// Checks the fixed pictures, the list's frame and each tray, with the list not yet scrolled.
TEST_F(FlavourTest, LaysOutTheTitleAndSixteenFlavoursOnEightTraysFromTheTop) {
  start();
  struct Picture {
    const char* file;
    // Height as a fraction of the screen; all four pictures are centred across it.
    double y;
  };
  for (const Picture& p :
       {Picture{"SF_bg.jpg", 0.5}, Picture{"SF_shade.png", 0.92},
        Picture{"SF_select_flavour.png", 0.83}, Picture{"SF_more_text.png", 0.4}}) {
    engine::Node* node = driver.findFirstByPicture(p.file);
    ASSERT_NE(node, nullptr) << p.file;
    EXPECT_NEAR(node->getPositionX(), kW / 2, 1e-3) << p.file;
    EXPECT_NEAR(node->getPositionY(), p.y * kH, 1e-3) << p.file;
  }

  EXPECT_EQ(list()->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
  // The list runs from y 110.4 to 872.16, since its height is 0.69 * 1104 = 761.76.
  EXPECT_EQ(list()->getPosition(), Vec2(0, static_cast<float>(0.1 * kH)));
  EXPECT_EQ(list()->getContentSize(), engine::Size(kW, static_cast<float>(0.69 * kH)));
  ASSERT_EQ(list()->getItemCount(), 8u);
  engine::Node* top = list()->getItem(0);
  // The top edge of the first tray must meet the top of the view, so the list opens at its
  // beginning.
  EXPECT_NEAR(top->convertToWorldSpace({0, top->getContentSize().height}).y,
              list()->getClippingRect().getMaxY(), 1e-3);

  for (int tray = 1; tray <= 8; ++tray) {
    engine::Node* item = list()->getItem(static_cast<size_t>(tray - 1));
    auto* image = dynamic_cast<engine::ui::ImageView*>(item);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPicture()->getFileName(), "SF_multi-flavours_tray.png");
    engine::Size size = item->getContentSize();
    for (int side = 0; side < 2; ++side) {
      // Tray 3 holds flavour 5 on the left and 6 on the right. Tags count from 0, so theirs are 4
      // and 5.
      int flavour = 2 * tray - 1 + side;
      Button* b = button(flavour);
      ASSERT_NE(b, nullptr) << flavour;
      EXPECT_EQ(b->getParent(), item) << flavour;
      EXPECT_EQ(b->getTag(), flavour - 1);
      EXPECT_EQ(b->getPosition(), Vec2((side ? 0.75f : 0.25f) * size.width, 0.5f * size.height));
      ASSERT_NE(b->getPressedPicture(), nullptr);
      EXPECT_EQ(b->getPressedPicture()->getFileName(), b->getNormalPicture()->getFileName());
      EXPECT_EQ(b->getDisabledPicture(), nullptr);
    }
  }
  EXPECT_EQ(driver.audio().currentMusic(), "Sounds/MusicHm.mp3");
}

class EveryFlavour : public FlavourTest, public ::testing::WithParamInterface<int> {};

// Scrolls to the button, then taps it. The session starts with flavour 6, which must still be
// there after the scrolling.
TEST_P(EveryFlavour, ATapStoresTheNumberInItsPictureAndSlidesInTheMixingScreen) {
  const int flavour = GetParam();
  start();
  bringIntoView(flavour);
  ASSERT_EQ(SessionManager::getSharedInstance()->flavour, 6) << "scrolling picked a flavour";
  ASSERT_TRUE(replaceRequests().empty());

  Vec2 p = centre(button(flavour));
  driver.tap(p.x, p.y);
  EXPECT_EQ(SessionManager::getSharedInstance()->flavour, flavour);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/play_button.mp3"});
  EXPECT_TRUE(driver.hasLogLine("ad count = 1"));
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "Grinding");
  EXPECT_EQ(replaceRequests()[0].transition, "slide-right");
  EXPECT_FLOAT_EQ(replaceRequests()[0].duration, 0.5f);
  driver.advance(1);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "Grinding");
  // The next screen shows the fruit of the chosen number, so the choice got across through the
  // session.
  EXPECT_NE(driver.findFirstByPicture("G_fruits_in_jug" + std::to_string(flavour) + ".png"),
            nullptr);
}

// The end of Range is left out, so this runs 1 to 16.
INSTANTIATE_TEST_SUITE_P(Flavours, EveryFlavour, ::testing::Range(1, 17));

// The touch starts on a button, but the list takes it over as a scroll, so letting go must not
// count as a tap.
TEST_F(FlavourTest, ADragThatScrollsTheListPicksNothing) {
  start();
  Vec2 p = centre(button(3));
  float before = scrollOffset();
  driver.touchDown(p.x, p.y);
  for (int i = 0; i < 12; ++i) {
    driver.advanceFrames(1);
    // Twelve steps of 8 move the finger 96 units up, while the check below asks for more than 80.
    p.y += 8;
    driver.touchMove(p.x, p.y);
  }
  driver.touchUp(p.x, p.y);
  driver.advance(3);
  EXPECT_GT(scrollOffset(), before + 80);
  EXPECT_EQ(SessionManager::getSharedInstance()->flavour, 6);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_FALSE(driver.hasLogLine("ad count = 1"));
  EXPECT_TRUE(replaceRequests().empty());
}

// The finger moves only sideways, so the vertical list does not scroll and the release outside the
// button alone must cancel the choice.
TEST_F(FlavourTest, SlidingOffAButtonBeforeLettingGoPicksNothing) {
  start();
  Vec2 p = centre(button(1));
  driver.touchDown(p.x, p.y);
  driver.advanceFrames(1);
  driver.touchMove(kBetweenButtons, p.y);
  driver.advanceFrames(1);
  driver.touchUp(kBetweenButtons, p.y);
  driver.advance(1);
  EXPECT_EQ(SessionManager::getSharedInstance()->flavour, 6);
  EXPECT_TRUE(replaceRequests().empty());
}

// Muting may silence the tap only; the stored flavour and the change of screen must not depend on
// the sound.
TEST_F(FlavourTest, WithEffectsMutedTheChoiceAndHandOverStillHappen) {
  driver.settings().setBoolForKey("isSoundMute", true);
  start();
  Vec2 p = centre(button(2));
  driver.tap(p.x, p.y);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(SessionManager::getSharedInstance()->flavour, 2);
  ASSERT_EQ(replaceRequests().size(), 1u);
  EXPECT_EQ(replaceRequests()[0].name, "Grinding");
}

}  // namespace
