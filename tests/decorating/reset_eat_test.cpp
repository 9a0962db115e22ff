// The two buttons that finish the stage: reset takes every decoration off, eat hands them over to
// the eating screen in the session record. The eating screen here is a stand-in that takes the
// decorations into its own layer, as the real one does.
#include <string>
#include <vector>

#include "core/ScreenRegistry.h"
#include "engine/scene/Layer.h"
#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using engine::Vec2;

namespace {

// Registered under "Eating", this layer is what the screen change builds once eat is pressed. It
// learns of the decorations through the session record alone, and the tests then look for them
// under the node that findByClass("Eating") returns.
class EatingStandIn : public engine::Layer {
 public:
  static engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = engine::createNode<EatingStandIn>();
    scene->addChild(layer);
    return scene;
  }
  bool init() override {
    if (!Layer::init()) return false;
    SessionManager* session = SessionManager::getSharedInstance();
    // Puts the session in the state in which the carry-over test expects a touched decoration not
    // to start dragging.
    session->eatingMode = true;
    for (engine::Ref* ref : *session->placedItems) {
      auto* item = static_cast<engine::Node*>(ref);
      // The node leaves its old parent before it gets this one, since a node has one parent at a
      // time, and without cleanup because it goes on living here. The session's list is only read,
      // so the loop stays valid and the order is kept.
      item->removeFromParentAndCleanup(false);
      addChild(item, 501);
    }
    return true;
  }
  std::string getDescription() const override { return "Eating"; }
};

class ResetAndEat : public decoratingtest::DecorationTest {
 protected:
  void pressReset() { tapOn(d->resetItem); }
  void pressEat() { tapOn(d->eatItem); }
  // Searches the scene by picture name instead of reading the session's list, so it also finds a
  // decoration the list has lost and works on either screen. The parent must be a MakerItem, which
  // leaves out the same picture used elsewhere, and a scale of 0, the mark of a deleted
  // decoration, does not count.
  std::vector<engine::Node*> visibleDecorations() const {
    std::vector<engine::Node*> shown;
    for (const char* prefix : {"DS_alfa", "DS_funny", "DS_sweet"})
      for (int n = 1; n <= 36; ++n)
        for (engine::Node* node : driver.findByPicture(prefix + std::to_string(n) + ".png", true))
          if (dynamic_cast<MakerItem*>(node->getParent()) && node->getScale() > 0)
            shown.push_back(node);
    return shown;
  }
  // Three decorations stuck on, the last one enlarged once.
  std::vector<MakerItem*> decorate() {
    choose(Decoration::kLetters, 2);
    attachAt(candyPoint(0));
    choose(Decoration::kFunnies, 3);
    attachAt(candyPoint(4));
    choose(Decoration::kSweets, 5);
    attachAt(candyPoint(8));
    // Lets the tray finish its slide before the plus button is tapped. The last attached
    // decoration is the selected one, so the tap takes items[2] from 1.0 to 1.02 and leaves the
    // other two alone.
    settle();
    tapOn(d->plusButton);
    return placed();
  }
};

TEST_F(ResetAndEat, ResetWithNothingPlacedOnlyMovesTheAdRotation) {
  start([](SessionManager& s) { s.adCounter = 3; });
  pressReset();
  EXPECT_EQ(session().adCounter, 4);
  EXPECT_TRUE(driver.hasLogLine("ad count = 4"));
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 0u);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 0u);
  EXPECT_EQ(d->toolTray->getNumberOfRunningActions(), 0u) << "the tray does not move";
  EXPECT_EQ(d->toolTray->getPosition(), trayOut());
}

TEST_F(ResetAndEat, ResetTakesEveryDecorationOffAtOnceAndSlidesTheTrayOut) {
  start();
  std::vector<MakerItem*> items = decorate();
  ASSERT_EQ(items.size(), 3u);
  ASSERT_EQ(visibleDecorations().size(), 3u);
  pressReset();
  EXPECT_EQ(session().adCounter, 1);
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 1u);
  EXPECT_TRUE(visibleDecorations().empty()) << "all gone at once";
  EXPECT_TRUE(session().placedItems->empty());
  // Stricter than the visible check: an item at scale 0 would pass that one and still be on the
  // screen.
  EXPECT_TRUE(onScreen().empty()) << "nothing hidden is left behind to catch touches";
  EXPECT_EQ(session().selectedItem, nullptr);
  driver.advanceFrames(kSecond / 2);
  EXPECT_EQ(d->toolTray->getPosition(), trayOut());
}

TEST_F(ResetAndEat, AfterResetTheToolsBringNothingBack) {
  start();
  decorate();
  pressReset();
  // A second of holding covers the first step and the repeats after it, so a tool still tied to a
  // removed sprite would have time to act on it.
  for (engine::Sprite* tool : {d->plusButton, d->flipButton, d->rotateLeftButton})
    hold(tool, kSecond);
  EXPECT_TRUE(visibleDecorations().empty());
  EXPECT_EQ(timesPlayed("Sounds/deleteItem.mp3"), 1u);
}

TEST_F(ResetAndEat, AfterResetNewDecorationsStartAFreshList) {
  start();
  decorate();
  pressReset();
  // No new choice is made here: the sweet picked in decorate() is still chosen after the reset.
  // Point 4 held the funny one before.
  MakerItem* item = attachAt(candyPoint(4));
  ASSERT_NE(item, nullptr) << "the spot of a reset decoration is free again";
  EXPECT_EQ(placed(), std::vector<MakerItem*>{item});
  settle();
  EXPECT_EQ(d->toolTray->getPosition(), trayIn());
}

TEST_F(ResetAndEat, ResetWhileAFingerDragsADecorationLetsTheFingerGoQuietly) {
  start();
  std::vector<MakerItem*> items = decorate();
  Vec2 held = items[0]->itemSprite->getPosition();
  // Finger 1 stays down on the decoration while pressReset() taps elsewhere. After that press
  // items is not read again, because the decorations have left both the screen and the list and
  // may be gone.
  driver.touchDown(held.x, held.y, 1);
  ASSERT_TRUE(items[0]->isDragging);
  pressReset();
  driver.advanceFrames(1);
  driver.touchMove(held.x + 40, held.y, 1);
  driver.advanceFrames(1);
  driver.touchUp(held.x + 40, held.y, 1);
  driver.advanceFrames(1);
  EXPECT_TRUE(onScreen().empty());
  EXPECT_TRUE(visibleDecorations().empty());
  EXPECT_NE(attachAt(candyPoint(4)), nullptr) << "the screen goes on as before";
}

TEST_F(ResetAndEat, EatMovesTheAdRotationOnceAndAsksForTheEatingScreenWithoutAClick) {
  // Starting at 4, one press lands on 5; a step taken twice would show as 6.
  start([](SessionManager& s) { s.adCounter = 4; });
  registerScreen("Eating", &EatingStandIn::createScene);
  size_t clicks = timesPlayed("Sounds/click.mp3");
  pressEat();
  EXPECT_EQ(session().adCounter, 5);
  EXPECT_TRUE(driver.hasLogLine("UnityAds Called : SessionManager")) << "the fifth step";
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks);
  std::vector<engine::SceneEvent> requests = replaceRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "Eating");
  EXPECT_EQ(requests[0].transition, "move-right");
  EXPECT_FLOAT_EQ(requests[0].duration, 0.5f);
}

TEST_F(ResetAndEat, EatCarriesEveryDecorationAsEditedIntoTheEatingScreen) {
  start();
  registerScreen("Eating", &EatingStandIn::createScene);
  std::vector<MakerItem*> items = decorate();
  // decorate() leaves items[2] selected, so the flip goes to it. The tap on point 0 then selects
  // items[0] for the delete, and items[1] stays unedited.
  tapOn(d->flipButton);
  tapAt(candyPoint(0));
  tapOn(d->deleteButton);
  std::vector<Vec2> where;
  for (MakerItem* item : items) where.push_back(item->itemSprite->getPosition());

  pressEat();
  // A second outlasts the 0.5 s transition, so the old screen has been removed by the next check.
  driver.advanceFrames(kSecond);
  EXPECT_TRUE(driver.findByClass("Decoration").empty()) << "the decorating screen is gone";
  std::vector<engine::Node*> eating = driver.findByClass("Eating");
  ASSERT_EQ(eating.size(), 1u);
  EXPECT_EQ(placed(), items) << "the list outlives the screen that made it";
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->getParent(), eating.front());
    EXPECT_EQ(items[i]->itemSprite->getPosition(), where[i]);
  }
  EXPECT_EQ(items[0]->itemSprite->getScale(), 0.0f) << "deleted, carried over, still hidden";
  EXPECT_FLOAT_EQ(items[2]->itemSprite->getScale(), 1.02f);
  EXPECT_TRUE(items[2]->itemSprite->isFlippedX());
  EXPECT_EQ(visibleDecorations().size(), 2u);

  driver.touchDown(where[1].x, where[1].y);
  EXPECT_FALSE(items[1]->isDragging) << "eating, decorations take no touches";
  driver.touchUp(where[1].x, where[1].y);
}

TEST_F(ResetAndEat, ResetThenEatCarriesNothing) {
  start();
  registerScreen("Eating", &EatingStandIn::createScene);
  decorate();
  pressReset();
  pressEat();
  driver.advanceFrames(kSecond);
  EXPECT_TRUE(session().placedItems->empty());
  EXPECT_TRUE(visibleDecorations().empty());
  EXPECT_EQ(session().selectedItem, nullptr);
}

}  // namespace
