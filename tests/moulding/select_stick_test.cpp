/*
 * Runs the stick-choosing screen through a driver with simulated fingers and checks its layout,
 * its picks and the ways in and out. Every test calls start() first, since that brings the screen
 * in, fills the sticks pointer and records how many log lines and scene requests came before.
 * Later checks count from those marks, so the approach to the screen does not disturb them. A pick
 * is then followed through the number stored in SessionManager, the scales of the buttons, the
 * sounds played and the single star burst.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdPlugins.h"
#include "core/ScreenRegistry.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "scenes/moulding/SelectStick.h"
#include "tests/moulding/MouldingTest.h"

using engine::Vec2;
using engine::ui::Button;
using mouldingtest::kH;
using mouldingtest::kSecond;
using mouldingtest::kW;

namespace {

// Half-way up the screen the trays are open and show the title: a finger there drags the list
// without touching a stick.
constexpr float kBetweenSticks = 552;

// Sticks are numbered from 1, as in their picture names and in the session's stick. The button
// tags are one lower, so stick 28 carries tag 27.
class StickTest : public mouldingtest::MouldingTest {
 protected:
  // The screen as the pouring's next button brings it in: after the title screen has asked for
  // its banner, which has had time to arrive.
  void start(bool secondTimePlay = false, bool bannerUp = false) {
    // Set before the screen is created, because the entry tests expect it to decide what the
    // screen logs as it comes in.
    if (secondTimePlay) driver.settings().setBoolForKey("isSecondTimePlay", true);
    launch([bannerUp] {
      if (bannerUp) SessionManager::getSharedInstance()->loadAdmobBanner();
      return engine::Scene::create();
    });
    if (bannerUp) {
      driver.advance(1.0);
      ASSERT_FALSE(ads::AdPlugins::presentation().banners.empty());
    }
    // Taken before the replacement, so that lines the screen writes while entering count as its
    // own.
    logsBefore = driver.logLines().size();
    engine::Director::getInstance().replaceScene(SelectStick::createScene());
    driver.advanceFrames(1);
    sticks = screen<SelectStick>("SelectStick");
    ASSERT_NE(sticks, nullptr);
    // Taken after the screen has arrived, so that the replacement made by start() itself is not
    // counted among the hand-overs.
    replacesBefore = replaceRequests().size();
  }

  // The screen's own requests to replace it.
  std::vector<engine::SceneEvent> handOvers() const {
    // Skips the requests made up to the end of start(), so index 0 is the first one made since
    // then.
    std::vector<engine::SceneEvent> all = replaceRequests();
    return {all.begin() + static_cast<long>(replacesBefore), all.end()};
  }

  engine::ui::ListView* list() const { return sticks->stickList; }
  // A stick is found through its picture: the picture node's parent is the button. Nodes with the
  // same picture but another kind of parent are passed over, and null means no button shows it.
  Button* stick(int number) const {
    std::string picture = "SST_stick" + std::to_string(number) + ".png";
    for (engine::Node* node : driver.findByPicture(picture))
      if (auto* b = dynamic_cast<Button*>(node->getParent())) return b;
    return nullptr;
  }
  // Becomes more negative as later trays come in from the right.
  float scrollOffset() const { return list()->getInnerContainerPosition().x; }

  // Drags the list with a finger on the open middle of the trays, slowly enough to leave no
  // glide, until the stick lies wholly on the screen.
  void bringIntoView(int number) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      float x = centre(stick(number)).x;
      float half = stick(number)->getContentSize().width / 2;
      if (x - half >= 0 && x + half <= kW) return;
      // A stick 1000 to the right of the middle gives -1000, held to -400, so the finger goes from
      // 200 right of the middle to 200 left of it. What remains is measured afresh and left to the
      // next attempt.
      float distance = std::clamp(kW / 2 - x, -400.0f, 400.0f);
      Vec2 from{kW / 2 - distance / 2, kBetweenSticks};
      driver.touchDown(from.x, from.y);
      const int steps = 30;
      for (int i = 1; i <= steps; ++i) {
        driver.advanceFrames(1);
        driver.touchMove(from.x + distance * static_cast<float>(i) / steps, from.y);
      }
      // The finger rests and then reports the same place again, so the last movement before it
      // lifts is zero and the list gets no speed from it.
      driver.advanceFrames(10);
      driver.touchMove(from.x + distance, from.y);
      driver.touchUp(from.x + distance, from.y);
      // Lets the list come to rest before the stick's place is measured again.
      driver.advance(3);
    }
    FAIL() << "stick " << number << " never came into view";
  }

  void pick(int number) { tapNode(stick(number)); }

  // The cast is unchecked and relies on the search by class name returning only particle systems.
  std::vector<engine::ParticleSystem*> bursts() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::Node* node : driver.findByClass("ParticleSystem"))
      out.push_back(static_cast<engine::ParticleSystem*>(node));
    return out;
  }
  bool bannerShown() const { return !ads::AdPlugins::presentation().banners.empty(); }
  // Matches a whole line exactly; a line that merely contains the text does not count.
  bool loggedSinceStart(const std::string& text) const {
    std::vector<std::string> lines = linesSince(logsBefore);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }

  // Set by start() and never freed here. The tests that leave the screen stop using it once they
  // have tapped Back or Next.
  SelectStick* sticks = nullptr;
  size_t logsBefore = 0;
  size_t replacesBefore = 0;
};

TEST_F(StickTest, LaysOutFourteenTraysOfTwoSticksInASidewaysListOverTheWholeScreen) {
  start();
  for (const char* file : {"SST_bg.jpg", "SST_more_text.png"}) {
    engine::Node* node = driver.findFirstByPicture(file);
    ASSERT_NE(node, nullptr) << file;
    EXPECT_EQ(node->getParent(), sticks) << file;
    EXPECT_EQ(node->getPosition(), Vec2(kW / 2, kH / 2)) << file;
    EXPECT_EQ(node->getLocalZOrder(), 0) << file;
  }
  EXPECT_EQ(list()->getParent(), sticks);
  EXPECT_EQ(list()->getLocalZOrder(), 0);
  EXPECT_EQ(sticks->getChildren().back()->getLocalZOrder(), 3) << "the menus lie over the list";
  EXPECT_EQ(list()->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(list()->getPosition(), Vec2(0, 0));
  EXPECT_EQ(list()->getContentSize(), engine::Size(kW, kH));
  EXPECT_FLOAT_EQ(list()->getItemsMargin(), SelectStick::kTrayMargin);
  EXPECT_EQ(list()->getBackGroundColorType(), engine::ui::ScrollView::BackGroundColorType::NONE);
  ASSERT_EQ(list()->getItemCount(), 14u);

  float lastLeft = -1;
  for (size_t tray = 0; tray < 14; ++tray) {
    SCOPED_TRACE("tray " + std::to_string(tray));
    auto* item = dynamic_cast<engine::ui::ImageView*>(list()->getItem(tray));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getPicture()->getFileName(), "SST_multi-sticks_tray.png");
    engine::Size size = item->getContentSize();
    // The tray's lower left corner on the screen; half the height is added below to reach its
    // middle.
    Vec2 world = item->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.y + size.height / 2, kH / 2, 1e-3) << "centred up and down";
    // The first tray has no left neighbour, so spacing is checked from the second on: left edges
    // lie one tray width plus the margin apart.
    if (tray > 0) {
      EXPECT_NEAR(world.x - lastLeft, size.width + SelectStick::kTrayMargin, 1e-3);
    }
    lastLeft = world.x;
    for (int lower = 0; lower < 2; ++lower) {
      // Each tray holds an odd number above and the next even one below: tray 0 has 1 and 2, tray
      // 13 has 27 and 28.
      const int number = 2 * static_cast<int>(tray) + 1 + lower;
      Button* b = stick(number);
      ASSERT_NE(b, nullptr) << number;
      EXPECT_EQ(b->getParent(), item);
      EXPECT_EQ(b->getTag(), number - 1);
      EXPECT_EQ(b->getPosition(),
                Vec2(0.5f * size.width, static_cast<float>((lower ? 0.13 : 0.87) * size.height)));
      ASSERT_NE(b->getPressedPicture(), nullptr);
      // Pressing a stick therefore does not change its picture.
      EXPECT_EQ(b->getPressedPicture()->getFileName(), b->getNormalPicture()->getFileName());
      EXPECT_EQ(b->getDisabledPicture(), nullptr);
    }
  }

  EXPECT_NEAR(centre(sticks->backItem).x, 0.15 * kW, 1e-3);
  EXPECT_NEAR(centre(sticks->backItem).y, 0.9 * kH, 1e-3);
  EXPECT_EQ(sticks->backItem->getNumberOfRunningActions(), 0u) << "no pulse";
  EXPECT_NEAR(centre(sticks->nextItem).x, 0.85 * kW, 1e-3);
  EXPECT_NEAR(centre(sticks->nextItem).y, 0.9 * kH, 1e-3);
  EXPECT_EQ(sticks->nextItem->getScale(), 0);
  EXPECT_EQ(sticks->selectedStick, nullptr);
  EXPECT_TRUE(bursts().empty());
}

TEST_F(StickTest, NextCanBeNeitherSeenNorPressedBeforeAPick) {
  start();
  // The squashed button takes no touch: it falls through to the stick lying under it.
  tapNode(sticks->nextItem);
  // Leaves time for a late hand-over to turn up. The tap may pick the stick underneath, so the
  // checks look for the menu's click sound and not for silence.
  driver.advance(0.5);
  EXPECT_TRUE(handOvers().empty());
  EXPECT_EQ(adSteps(), 0u);
  EXPECT_FALSE(driver.hasLogLine("AdmobBanner Showed: SessionManager"));
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 0u);
}

TEST_F(StickTest, AScrollThatBeganOnAStickPicksNothing) {
  start();
  Button* third = stick(3);
  Vec2 p = centre(third);
  const float before = scrollOffset();
  driver.touchDown(p.x, p.y);
  // Fifteen moves of 12 carry the finger 180 to the left, and the list must have followed by more
  // than 100 of that.
  for (int i = 0; i < 15; ++i) {
    driver.advanceFrames(1);
    p.x -= 12;
    driver.touchMove(p.x, p.y);
  }
  driver.touchUp(p.x, p.y);
  driver.advance(1.0);
  EXPECT_LT(scrollOffset(), before - 100);
  // The session holds stick 1 before anything is picked, so 1 here means that nothing was stored.
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 1);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(sticks->nextItem->getScale(), 0);
  EXPECT_EQ(sticks->selectedStick, nullptr);
  EXPECT_FLOAT_EQ(third->getScale(), 1.0f);
  EXPECT_TRUE(bursts().empty());
}

TEST_F(StickTest, TheLowerStickOfTheLastTrayIsReachedByScrollingAndStores28) {
  start();
  bringIntoView(28);
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 1) << "scrolling picked a stick";
  EXPECT_LT(scrollOffset(), -1000);
  pick(28);
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 28);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/play_button.mp3"});
  EXPECT_EQ(sticks->nextItem->getScale(), 1);
  // Growing takes time, so the scale is read after a wait, while the stored number and the Next
  // button are checked before it.
  driver.advance(0.3);
  EXPECT_FLOAT_EQ(stick(28)->getScale(), 1.2f);
  EXPECT_EQ(sticks->selectedStick, stick(28));
}

// The picks are tapped in order. The list must not be empty, as its last entry is the expected
// result, and its numbers stay within 1 to 8, the sticks whose scales are compared at the end.
struct PickCase {
  const char* name;
  std::vector<int> picks;
};

class Picks : public StickTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Picks, TheLastPickedStickIsStoredAndEnlargedAndTheOthersAreNot) {
  const PickCase c = GetParam();
  start();
  for (int number : c.picks) {
    // Read before the tap, which changes the selection. In 3, 3 the second pick counts as a
    // repeat; in 5, 8, 5 the last one does not, since 8 was selected in between.
    const bool again = sticks->selectedStick == stick(number);
    pick(number);
    ASSERT_NE(sticks->starBurst, nullptr);
    EXPECT_TRUE(sticks->starBurst->isActive());
    for (int frame = 0; frame < 18; ++frame) {
      driver.advanceFrames(1);
      // A stick picked again while enlarged stays enlarged the whole time.
      if (again) {
        ASSERT_FLOAT_EQ(stick(number)->getScale(), 1.2f) << "frame " << frame;
      }
    }
    EXPECT_EQ(SessionManager::getSharedInstance()->stick, number);
    EXPECT_EQ(sticks->nextItem->getScale(), 1);
    // Holds after each pick in a sequence: a new burst takes the place of the previous one and
    // does not add to it.
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getPosition(), Vec2(kW / 2, kH / 2));
    EXPECT_EQ(bursts()[0]->getLocalZOrder(), 1);
    EXPECT_GT(bursts()[0]->getParticleCount(), 0);
  }
  const int last = c.picks.back();
  EXPECT_EQ(sticks->selectedStick, stick(last));
  for (int number = 1; number <= 8; ++number)
    EXPECT_FLOAT_EQ(stick(number)->getScale(), number == last ? 1.2f : 1.0f) << number;
  // A repeated pick sounds again, so 3, 3 gives two plays.
  EXPECT_EQ(timesPlayed("Sounds/play_button.mp3"), c.picks.size());
  EXPECT_EQ(adSteps(), 0u);
  EXPECT_TRUE(handOvers().empty());
}

// GoogleTest builds the test's name from this, so each case needs a unique name of letters, digits
// or underscores.
std::string pickCaseName(const ::testing::TestParamInfo<PickCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Picks,
    ::testing::Values(PickCase{"TheFirst", {1}}, PickCase{"ALowerOne", {6}},
                      PickCase{"AnotherAfterwards", {1, 2}}, PickCase{"TheSameTwice", {3, 3}},
                      PickCase{"BackToTheFirst", {5, 8, 5}}),
    pickCaseName);

TEST_F(StickTest, AFingerOnTheCardBesideTheSlimStickPicksIt) {
  start();
  Button* fifth = stick(5);
  Vec2 p = centre(fifth);
  engine::Size picture = fifth->getNormalPicture()->getContentSize();
  // With the picture centred in its button, half its width from the middle is its edge. The tap 30
  // beyond that misses the picture and can only land on the button's wider area.
  ASSERT_EQ(fifth->getNormalPicture()->getPosition(),
            Vec2(fifth->getContentSize().width / 2, fifth->getContentSize().height / 2));
  driver.tap(p.x + picture.width / 2 + 30, p.y);
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 5);
  EXPECT_EQ(sticks->selectedStick, fifth);
  // Between two trays nothing is picked.
  driver.tap(p.x + 75 + SelectStick::kTrayMargin / 2, p.y);
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 5);
  // The stored 5 alone would not show that the second tap missed, since picking stick 5 again
  // stores the same number. A second sound would give it away.
  EXPECT_EQ(timesPlayed("Sounds/play_button.mp3"), 1u);
}

TEST_F(StickTest, TwoQuickPicksLeaveOneBurst) {
  start();
  pick(1);
  driver.advanceFrames(2);
  ASSERT_EQ(bursts().size(), 1u);
  // Comes while the first burst is still there, and the count is checked at once, before any old
  // particles could have died out by themselves.
  pick(2);
  ASSERT_EQ(bursts().size(), 1u);
  EXPECT_EQ(bursts()[0], sticks->starBurst);
  EXPECT_EQ(bursts()[0]->getFileName(), "Star_expolosion.plist");
  EXPECT_FLOAT_EQ(bursts()[0]->getLife(), 2.0f);
  EXPECT_FLOAT_EQ(bursts()[0]->getLifeVar(), 2.0f);
  driver.advance(0.5);
  EXPECT_EQ(bursts().size(), 1u);
  // Stick 1 must return to its plain size even though the second pick followed only two frames
  // after its own.
  EXPECT_FLOAT_EQ(stick(1)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(stick(2)->getScale(), 1.2f);
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 2);
}

// The two flags are independent, and the four cases cover every combination.
struct EntryCase {
  const char* name;
  bool secondTimePlay;
  bool bannerUp;
};

class Entry : public StickTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, HidesTheBannerAndAsksForAnInterstitialOnlyAfterAWholePlay) {
  const EntryCase c = GetParam();
  start(c.secondTimePlay, c.bannerUp);
  driver.advanceFrames(5);
  EXPECT_FALSE(bannerShown());
  // The removal is logged only when a banner was up, whereas no banner may show in either case.
  EXPECT_EQ(loggedSinceStart("AdmobBanner Removed: SessionManager"), c.bannerUp);
  EXPECT_EQ(loggedSinceStart("AdmobInter Called : SessionManager"), c.secondTimePlay);
}

std::string entryCaseName(const ::testing::TestParamInfo<EntryCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Plays, Entry,
                         ::testing::Values(EntryCase{"FirstPlay", false, true},
                                           EntryCase{"AfterAWholePlay", true, true},
                                           EntryCase{"NoBannerYet", false, false},
                                           EntryCase{"NoBannerAfterAWholePlay", true, false}),
                         entryCaseName);

TEST_F(StickTest, BackSlidesThePouringInFiveTimesFasterAndLeavesTheBannerHidden) {
  start(false, true);
  pick(4);
  tapNode(sticks->backItem);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  EXPECT_EQ(adSteps(), 1u);
  ASSERT_EQ(handOvers().size(), 1u);
  EXPECT_EQ(handOvers()[0].name, "PouringScene");
  EXPECT_EQ(handOvers()[0].transition, "slide-left");
  // A fifth of the 0.5 that Next uses.
  EXPECT_FLOAT_EQ(handOvers()[0].duration, 0.1f);
  // Enough frames for the short slide to finish, so that the pouring is the running scene.
  driver.advanceFrames(8);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "PouringScene");
  // As long as start() allows a banner to arrive, so one asked for on the way back would show by
  // now.
  driver.advance(1.0);
  EXPECT_FALSE(bannerShown());
  EXPECT_FALSE(loggedSinceStart("AdmobBanner Showed: SessionManager"));
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 4);
}

TEST_F(StickTest, NextShowsTheBannerAgainAndAsksForTheFridge) {
  start(false, true);
  pick(7);
  driver.advance(0.3);
  tapNode(sticks->nextItem);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), 1u);
  EXPECT_EQ(adSteps(), 1u);
  // The request is logged with the tap itself; the banner is looked for a few frames later.
  EXPECT_TRUE(loggedSinceStart("AdmobBanner Showed: SessionManager"));
  driver.advanceFrames(5);
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(SessionManager::getSharedInstance()->stick, 7);
  ASSERT_EQ(handOvers().size(), 1u);
  EXPECT_EQ(handOvers()[0].name, "FreezingScreen");
  EXPECT_EQ(handOvers()[0].transition, "slide-right");
  EXPECT_FLOAT_EQ(handOvers()[0].duration, 0.5f);
}

}  // namespace
