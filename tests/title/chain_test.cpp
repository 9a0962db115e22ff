/*
 * Follows the title screen's entry animation against the clock: when pictures appear, when sounds
 * play, where things stand and how they move. SetUp launches the screen, and the tests then step
 * forward to absolute times in seconds since launch, so the checks within a test have to be in
 * rising order of time. Parts of the menu are created step by step, and their pointers stay null
 * until their step has run. Times are picked either just beside a step, to pin down when it
 * happens, or at the turning points of a movement, where its value is known.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

using titletest::kFrame;

class TitleChain : public titletest::TitleTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the bodies can use menu without
  // checking it again.
  void SetUp() override {
    menu = launch();
    ASSERT_NE(menu, nullptr);
  }
  MainMenu* menu = nullptr;
};

// These pictures are there from the first moment; the later lists hold what the timed steps add.
const std::vector<std::string> kSetUpPictures = {"MM_bg.jpg", "MM_fan.png", "MM_shade.png",
                                                 "MM_candy_back.png", "MM_logo_ribn.png"};
// The step at 2.5 s creates all of these together, so the list serves as the absent set at 2.1 s
// and as the present set at 2.6 s.
const std::vector<std::string> kPlayButtonPictures = {"MM_play_btn.png", "MM_music_on.png",
                                                      "MM_sound_on.png", "MM_rate_btn.png",
                                                      "MM_ads_btn.png",  "PrivacyBtn.png"};

// The two lists are checked with different strictness: a present picture must be visible exactly
// once, while an absent one must have no node at all, not even a hidden one.
struct Moment {
  double seconds;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST_F(TitleChain, EachStepOfTheChainAppearsAtItsTime) {
  std::vector<std::string> all = kSetUpPictures;
  all.insert(all.end(), {"MM_candy1.png", "MM_candy2.png", "MM_play_back.png"});
  all.insert(all.end(), kPlayButtonPictures.begin(), kPlayButtonPictures.end());
  // The moments lie about 0.1 s to either side of the steps. The first candy comes at 0.5 s, for
  // example, so it must be missing at 0.4 s and showing at 0.6 s.
  const std::vector<Moment> moments = {
      {0.4, kSetUpPictures, {"MM_candy1.png", "MM_candy2.png", "MM_play_back.png"}},
      {0.6, {"MM_candy1.png"}, {"MM_candy2.png", "MM_play_back.png"}},
      {1.6, {"MM_candy1.png", "MM_candy2.png"}, {"MM_play_back.png"}},
      {2.1, {"MM_candy1.png", "MM_candy2.png", "MM_play_back.png"}, kPlayButtonPictures},
      {2.6, kPlayButtonPictures, {}},
  };
  for (const Moment& m : moments) {
    advanceTo(m.seconds);
    for (const std::string& picture : m.present)
      EXPECT_EQ(visibleCount(picture), 1u) << picture << " at " << m.seconds << " s";
    for (const std::string& picture : m.absent)
      EXPECT_TRUE(driver->findByPicture(picture).empty()) << picture << " at " << m.seconds;
  }
  // The panel and the two "off" buttons are the opposite case from the absent pictures above: the
  // panel's node exists already but must not show.
  EXPECT_FALSE(driver->findByPicture("PrivacyBg.png").empty());
  EXPECT_EQ(visibleCount("PrivacyBg.png"), 0u) << "the panel waits hidden";
  EXPECT_EQ(visibleCount("MM_music_off.png"), 0u);
  EXPECT_EQ(visibleCount("MM_sound_off.png"), 0u);
}

TEST_F(TitleChain, EachStepPlaysItsSoundAtItsTime) {
  // This sound has played by the time the launch returns, so the mark for the timed sounds is
  // taken after it.
  EXPECT_EQ(effectsSince(0), std::vector<std::string>{"Sounds/itemPopOut.wav"});
  struct Heard {
    std::string file;
    double seconds;
  };
  std::vector<Heard> heard;
  size_t mark = audioMark();
  // Going one frame at a time and moving the mark after each frame gives every sound the time of
  // the frame in which it was played.
  while (driver->time() < 3.0) {
    driver->advanceFrames(1);
    for (const std::string& file : effectsSince(mark)) heard.push_back({file, driver->time()});
    mark = audioMark();
  }
  // The exact count rules out extra sounds and protects the indexing below.
  ASSERT_EQ(heard.size(), 3u);
  const std::vector<Heard> expected = {{"Sounds/loadCandy.wav", 0.5},
                                       {"Sounds/loadCandy.wav", 1.5},
                                       {"Sounds/play_button.mp3", 2.5}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(heard[i].file, expected[i].file);
    // Half a frame of tolerance means that the sound must fall on the frame nearest to its time;
    // one frame early or late fails.
    EXPECT_NEAR(heard[i].seconds, expected[i].seconds, kFrame / 2) << heard[i].file;
  }
}

TEST_F(TitleChain, EveryPictureSitsAtItsPlaceAndLayer) {
  // By 4 s all the pictures have been created, and the candies have not begun to pulse.
  advanceTo(4.0);
  struct Placed {
    std::string picture;
    float x, y;
    int z;
  };
  const std::vector<Placed> layout = {
      {"MM_bg.jpg", 0.5f, 0.5f, 0},         {"MM_fan.png", 0.5f, 0.7f, 0},
      {"MM_shade.png", 0.5f, 0.94f, 0},     {"MM_candy_back.png", 0.5f, 0.57f, 2},
      {"MM_candy1.png", 0.642f, 0.595f, 4}, {"MM_candy2.png", 0.367f, 0.623f, 3},
      {"MM_play_back.png", 0.5f, 0.17f, 1}, {"MM_logo_ribn.png", 0.5f, 0.493f, 0},
      {"MM_play_btn.png", 0.5f, 0.17f, 0},
  };
  for (const Placed& p : layout) {
    Node* node = driver->findFirstByPicture(p.picture);
    ASSERT_NE(node, nullptr) << p.picture;
    // Centres are compared on the screen, but the layer is the node's order within its own parent.
    // The ribbon and the play button therefore have 0 here, and their real layers are those of the
    // grid node, 5, and the play menu, 2, checked below.
    Vec2 centre = centreOf(node);
    EXPECT_NEAR(centre.x, p.x * 621, 0.01) << p.picture;
    EXPECT_NEAR(centre.y, p.y * 1104, 0.01) << p.picture;
    EXPECT_EQ(node->getLocalZOrder(), p.z) << p.picture;
  }
  EXPECT_EQ(menu->ribbonGrid->getLocalZOrder(), 5);
  EXPECT_EQ(menu->ribbonGrid->getPosition(), Vec2(0, 0));
  EXPECT_EQ(menu->logoRibbon->getParent(), menu->ribbonGrid);
  EXPECT_EQ(menu->playMenu->getLocalZOrder(), 2);
  EXPECT_EQ(menu->playMenu->getPosition(), Vec2(0, 0));
  EXPECT_EQ(menu->playButton->getTag(), MainMenu::kPlayTag);
  EXPECT_EQ(menu->starBurst->getLocalZOrder(), 10);
  EXPECT_EQ(menu->balloonBurst->getLocalZOrder(), 4);
  EXPECT_EQ(menu->starBurst->getFileName(), "Star_expolosion.plist");
  EXPECT_EQ(menu->balloonBurst->getFileName(), "balloon.plist");
  EXPECT_FALSE(menu->starBurst->isActive());
  EXPECT_FALSE(menu->balloonBurst->isActive());

  // The three pictures of the bottom layer are drawn background first.
  std::vector<std::string> bottom;
  // Children that share a layer are drawn in the order they were added, so this order decides
  // whether the background covers the fan. The ribbon is not in the list because its parent is the
  // grid node.
  for (Node* child : menu->getChildren())
    if (child->getLocalZOrder() == 0 && !child->getPictureFile().empty())
      bottom.push_back(child->getPictureFile());
  EXPECT_EQ(bottom, (std::vector<std::string>{"MM_bg.jpg", "MM_fan.png", "MM_shade.png"}));
}

TEST_F(TitleChain, TheFanTurnsBackwardsWhileTheCandyRocksAndPopsUp) {
  EXPECT_EQ(menu->candyBack->getScale(), 0.0f);
  advanceTo(0.15);
  // The pop overshoots to 1.15 at 0.15 s and has settled at 1 by 0.8 s.
  EXPECT_NEAR(menu->candyBack->getScale(), 1.15f, 1e-3);
  advanceTo(0.5);
  EXPECT_NEAR(menu->candyBack->getRotation(), 30.0f, 1e-3);
  // The fan turns by -35 degrees in 0.6 s. That gives about -29.17 at 0.5 s, and ten such turns
  // give the -350 expected at 6 s.
  EXPECT_NEAR(menu->fan->getRotation(), -35.0f * 0.5f / 0.6f, 1e-2);
  advanceTo(0.8);
  EXPECT_NEAR(menu->candyBack->getScale(), 1.0f, 1e-4);
  advanceTo(1.25);
  EXPECT_NEAR(menu->candyBack->getRotation(), 0.0f, 1e-3);
  // The rock is back at 0 by 1.25 s and then rests until 1.75 s, so 2.25 s is the same point of
  // the second round as 0.5 s was of the first.
  advanceTo(1.75 + 0.5);
  EXPECT_NEAR(menu->candyBack->getRotation(), 30.0f, 1e-3) << "the rock repeats every 1.75 s";
  advanceTo(6.0);
  EXPECT_NEAR(menu->fan->getRotation(), -350.0f, 1e-2);
}

TEST_F(TitleChain, TheSpinnerPopsUpAndTurnsTwiceAsFastAsTheFan) {
  advanceTo(2.0);
  // The spinner is created at 2 s, so its times run from there: the peak of the pop at 0.15 s
  // falls at 2.15 s.
  ASSERT_NE(menu->playSpinner, nullptr);
  EXPECT_EQ(menu->playSpinner->getScale(), 0.0f);
  advanceTo(2.15);
  EXPECT_NEAR(menu->playSpinner->getScale(), 1.15f, 1e-3);
  advanceTo(2.8);
  EXPECT_NEAR(menu->playSpinner->getScale(), 1.0f, 1e-4);
  advanceTo(5.0);
  // Three seconds of turning give the -350 degrees for which the fan needs six.
  EXPECT_NEAR(menu->playSpinner->getRotation(), -350.0f, 1e-2);
}

TEST_F(TitleChain, TheRibbonWavesForTwentySecondsThenALensHoldsForTwo) {
  Node* ribbon = driver->findFirstByPicture("MM_logo_ribn.png");
  ASSERT_NE(ribbon, nullptr);
  // The grid is fetched anew on every use because the change from waves to lens brings one of
  // another size; a kept pointer could outlive its grid.
  auto grid = [&] { return menu->ribbonGrid->getGrid(); };
  auto largestLift = [&] {
    float lift = 0;
    // Waves push vertices both towards and away from the viewer, hence the absolute value.
    for (const Vec3& v : grid()->getVertices()) lift = std::max(lift, std::abs(v.z));
    return lift;
  };
  advanceTo(5.0);
  ASSERT_NE(grid(), nullptr);
  EXPECT_TRUE(grid()->isActive());
  EXPECT_EQ(grid()->getGridSize(), (GridSize{15, 10}));
  EXPECT_GT(largestLift(), 10.0f);
  EXPECT_LE(largestLift(), 20.0f + 1e-3);
  // The waves run to 20 s and the lens to 22 s, so 21 s is in the middle of the lens and 23 s is
  // in the next round of waves.
  advanceTo(21.0);
  ASSERT_NE(grid(), nullptr);
  EXPECT_EQ(grid()->getGridSize(), (GridSize{32, 24}));
  EXPECT_TRUE(grid()->isActive());
  // Dividing a position by the step gives the nearest vertex. If the grid spans 621 by 1104, the
  // steps are about 19.4 and 46, and (100, 180) becomes vertex (5, 4).
  Vec2 step = grid()->getStep();
  // The lens bulges around (100, 180) of the grid node and leaves the far corner flat.
  int cx = static_cast<int>(std::lround(100 / step.x));
  int cy = static_cast<int>(std::lround(180 / step.y));
  EXPECT_GT(grid()->getVertex(cx, cy).z, 50.0f);
  // 32 by 24 cells have 33 by 25 vertices, so (32, 24) is the last corner and a valid index.
  EXPECT_EQ(grid()->getVertex(32, 24).z, 0.0f);
  advanceTo(23.0);
  ASSERT_NE(grid(), nullptr);
  EXPECT_EQ(grid()->getGridSize(), (GridSize{15, 10})) << "then the waves come round again";
  EXPECT_TRUE(grid()->isActive());
}

// The first frame at which each candy's heartbeat has lifted it past 1.1 (about 0.1 s in).
std::vector<double> pulseTimes(const std::vector<std::pair<double, float>>& scales) {
  // Counts upward crossings rather than high values, so a pulse that stays above 1.1 for several
  // frames gives one time. Scales of 1.0, 1.08, 1.12, 1.15 and 1.05 give just the time of 1.12.
  // Lists with fewer than two entries give none.
  std::vector<double> times;
  for (size_t i = 1; i < scales.size(); ++i)
    if (scales[i - 1].second <= 1.1f && scales[i].second > 1.1f) times.push_back(scales[i].first);
  return times;
}

TEST_F(TitleChain, TheCandiesPulseTogetherThenInTurn) {
  std::vector<std::pair<double, float>> scales1, scales2;
  // Runs past 12.6 s so that the last expected pulse has crossed the threshold. The candies are
  // null until their steps at 0.5 s and 1.5 s, hence the checks inside.
  while (driver->time() < 13.0) {
    driver->advanceFrames(1);
    if (menu->candy1) scales1.emplace_back(driver->time(), menu->candy1->getScale());
    if (menu->candy2) scales2.emplace_back(driver->time(), menu->candy2->getScale());
  }
  std::vector<double> candy1 = pulseTimes(scales1);
  std::vector<double> candy2 = pulseTimes(scales2);
  // After the shared beat at 4.5 s the candies take turns every 2 s: the first at 6.5 s, the
  // second at 8.5 s, and so on, which makes 4 s between beats of the same candy.
  const std::vector<double> expected1 = {4.5, 6.5, 10.5};
  const std::vector<double> expected2 = {4.5, 8.5, 12.5};
  ASSERT_EQ(candy1.size(), expected1.size());
  ASSERT_EQ(candy2.size(), expected2.size());
  for (size_t i = 0; i < expected1.size(); ++i) {
    // The 0.1 is the time a heartbeat takes to lift the scale past 1.1, so what is really tested
    // is the start of the beat.
    EXPECT_NEAR(candy1[i] - expected1[i], 0.1, 2 * kFrame) << "candy1 pulse " << i;
    EXPECT_NEAR(candy2[i] - expected2[i], 0.1, 2 * kFrame) << "candy2 pulse " << i;
  }
}

TEST_F(TitleChain, TheSettingsButtonsFlyInFromBelowAndPulseFromFiveAndAHalfSeconds) {
  // This is the moment the menus are created, so they are still at their starting points below the
  // screen, at -0.3 * 1104 = -331.2 for the sound and music menus.
  advanceTo(2.5);
  ASSERT_NE(menu->soundOnMenu, nullptr);
  struct Flight {
    Menu* menu;
    float x, start, rest;
  };
  const std::vector<Flight> flights = {
      {menu->soundOnMenu, 0.892f, -0.3f, 0.30f}, {menu->soundOffMenu, 0.892f, -0.3f, 0.30f},
      {menu->musicOnMenu, 0.1f, -0.3f, 0.30f},   {menu->musicOffMenu, 0.1f, -0.3f, 0.30f},
      {menu->rateMenu, 0.7584f, -0.21f, 0.21f},  {menu->removeAdsMenu, 0.24f, -0.21f, 0.21f},
  };
  for (const Flight& f : flights) {
    EXPECT_NEAR(f.menu->getPositionX(), f.x * 621, 1e-3);
    EXPECT_NEAR(f.menu->getPositionY(), f.start * 1104, 1e-3);
    EXPECT_EQ(f.menu->getLocalZOrder(), 5);
  }
  // The flight overshoots its resting place by 0.02 of the height, so a menu bound for 0.30 is at
  // 353.28 here and drops to 331.2 by 3.5 s.
  advanceTo(3.0);
  for (const Flight& f : flights)
    EXPECT_NEAR(f.menu->getPositionY(), (f.rest + 0.02f) * 1104, 1e-2);
  advanceTo(3.5);
  for (const Flight& f : flights) EXPECT_NEAR(f.menu->getPositionY(), f.rest * 1104, 1e-2);

  std::vector<MenuItemImage*> pulsing = {menu->musicOnButton, menu->musicOffButton,
                                         menu->soundOnButton, menu->soundOffButton,
                                         menu->rateButton,    menu->removeAdsButton};
  advanceTo(5.45);
  // An exact comparison is right here because no scaling has started yet; the later values come
  // out of an animation and need a tolerance.
  for (MenuItemImage* button : pulsing) EXPECT_EQ(button->getScale(), 1.0f);
  // One pulse takes 1.2 s: down to 0.8 at the half and back to 1 at the end.
  advanceTo(5.5 + 0.6);
  for (MenuItemImage* button : pulsing) EXPECT_NEAR(button->getScale(), 0.8f, 1e-3);
  advanceTo(5.5 + 1.2);
  for (MenuItemImage* button : pulsing) EXPECT_NEAR(button->getScale(), 1.0f, 1e-3);
  EXPECT_EQ(menu->privacyButton->getScale(), 1.0f) << "the privacy button keeps still";
  EXPECT_EQ(menu->privacyMenu->getPosition(), Vec2(0.5f * 621, 0.85f * 1104));
  EXPECT_EQ(menu->privacyMenu->getNumberOfRunningActions(), 0u);
}

TEST_F(TitleChain, ThePlayButtonBouncesForEver) {
  advanceTo(2.5 + 0.6);
  EXPECT_NEAR(menu->playButton->getScale(), 1.1f, 1e-3);
  advanceTo(2.5 + 1.2);
  EXPECT_NEAR(menu->playButton->getScale(), 1.0f, 1e-3);
  // Twelve full bounces and a half later, at 17.5 s, the button must be at its peak again, which a
  // bounce that ran just a few times would miss.
  advanceTo(2.5 + 12 * 1.2 + 0.6);
  EXPECT_NEAR(menu->playButton->getScale(), 1.1f, 1e-3);
}

TEST_F(TitleChain, LaunchAsksForTheBannerAndStartsTheMusic) {
  EXPECT_EQ(musicSince(0), std::vector<std::string>{"play Sounds/MusicHm.mp3"});
  EXPECT_TRUE(driver->hasLogLine("AdmobBanner Called : SessionManager"));
  // Other review calls are skipped. Comparing the whole list with a single false proves both that
  // the prompt was asked for once and that it was not forced.
  std::vector<bool> forced;
  for (const ads::ReviewCall& call : calls.reviews)
    if (call.op == ads::ReviewOp::Show) forced.push_back(call.forced);
  EXPECT_EQ(forced, std::vector<bool>{false}) << "the first use of the record asks politely";
  ASSERT_FALSE(driver->sceneEvents().empty());
  EXPECT_EQ(driver->sceneEvents().front().kind, SceneEvent::Kind::Running);
  EXPECT_EQ(driver->sceneEvents().front().name, "MainMenu");
}

}  // namespace
