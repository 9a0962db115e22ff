/*
 * Presses the title screen's buttons once its entry animation has settled and checks the results:
 * ad steps, clicks, music, stored settings, particle bursts, menu hops and scene changes. A test
 * launches through start, notes how far the sound, settings or scene records have got, presses by
 * tag, then compares what was added after that mark. Marks belong to one launch and have to be
 * taken again after a relaunch, as does the menu pointer. Checks tied to the moment of the press
 * come before the clock is moved on, because time here runs forward only.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

using Settings = std::vector<std::pair<std::string, bool>>;

// Expected positions are fractions of this size, so 0.3 of the height is 331.2 and 0.892 of the
// width is 553.932.
constexpr float kWidth = 621;
constexpr float kHeight = 1104;
// Late enough that the fly-in is over and the pulse runs.
constexpr double kSettled = 6.0;

// Reads the pointer from the menu at the moment of the call, so a tag stays usable across
// relaunches while a button pointer does not. A tag without a case gives nullptr, and the tests
// use the result directly, so a new button needs its case here before a test names its tag.
MenuItemImage* buttonFor(MainMenu* menu, int tag) {
  switch (tag) {
    case MainMenu::kSoundOnTag:
      return menu->soundOnButton;
    case MainMenu::kSoundOffTag:
      return menu->soundOffButton;
    case MainMenu::kMusicOnTag:
      return menu->musicOnButton;
    case MainMenu::kMusicOffTag:
      return menu->musicOffButton;
    case MainMenu::kPlayTag:
      return menu->playButton;
    case MainMenu::kRateTag:
      return menu->rateButton;
    case MainMenu::kRemoveAdsTag:
      return menu->removeAdsButton;
    case MainMenu::kPrivacyTag:
      return menu->privacyButton;
    case MainMenu::kPrivacyCloseTag:
      return menu->privacyCloseButton;
  }
  return nullptr;
}

class TitleButtons : public titletest::TitleTest {
 protected:
  // Hands back null when the launch fails, without touching the clock; callers assert on the
  // result before using it. An empty settings list adds nothing, so values stored earlier in the
  // same test still apply.
  MainMenu* start(const Settings& settings = {}) {
    MainMenu* menu = launchWith(settings);
    if (menu) advanceTo(kSettled);
    return menu;
  }

  // Taps the button and returns the time the press took effect (the finger lifted).
  double press(MainMenu* menu, int tag) {
    // The button is looked up again here because the test may have relaunched since its last
    // press.
    tap(buttonFor(menu, tag));
    return driver->time();
  }

  size_t clicksSince(size_t mark) const {
    size_t n = 0;
    // The comparison yields 0 or 1, so other effects in the range add nothing to the count.
    for (const std::string& file : effectsSince(mark)) n += file == "Sounds/click.mp3";
    return n;
  }

  // All six settings menus rise 0.02 of the height in 0.5 s and are back 0.5 s later.
  void expectHop(MainMenu* menu, double pressedAt) {
    // The list includes the hidden half of the sound and music pairs, since a toggle swaps the
    // visible button and both must be at the same height when that happens.
    const std::vector<std::pair<Menu*, float>> resting = {
        {menu->soundOnMenu, 0.30f},  {menu->soundOffMenu, 0.30f}, {menu->musicOnMenu, 0.30f},
        {menu->musicOffMenu, 0.30f}, {menu->rateMenu, 0.21f},     {menu->removeAdsMenu, 0.21f}};
    // The top of the hop is checked to within a pixel: a menu resting at 0.30 should be near 0.32
    // * 1104 = 353.28, one resting at 0.21 near 0.23 * 1104 = 253.92.
    advanceTo(pressedAt + 0.5);
    for (const auto& [m, rest] : resting)
      EXPECT_NEAR(m->getPositionY(), (rest + 0.02f) * kHeight, 1.0) << "raised";
    // The extra 0.05 s puts this check past the end of the one-second hop, so the tolerance can be
    // far tighter than at the top.
    advanceTo(pressedAt + 1.05);
    for (const auto& [m, rest] : resting) EXPECT_NEAR(m->getPositionY(), rest * kHeight, 1e-2);
  }
};

// One row of the button table. The tag names the button that is showing before the press, so
// "sound off" presses the sound-on button. An empty write means that no setting may be stored, and
// an empty balloon means that the burst must stay idle.
struct Press {
  const char* name;
  int tag;
  Settings before;
  int clicks;
  std::optional<std::pair<std::string, bool>> write;
  std::optional<Vec2> balloon;  // fractions of the visible size
};

TEST_F(TitleButtons, EverySettingsButtonStepsTheAdsOnceHopsTheMenusAndDoesItsOwnPart) {
  // Row order matters. Stored settings outlive a relaunch within a test, so the row that switches
  // sound or music off is followed by the one that switches it on again, and the later rows with
  // no settings of their own start with both on.
  const std::vector<Press> presses = {
      {"sound off", MainMenu::kSoundOnTag, {}, 1, {{"isSoundMute", true}}, Vec2{0.892f, 0.3f}},
      {"sound on",
       MainMenu::kSoundOffTag,
       {{"isSoundMute", true}},
       0,
       {{"isSoundMute", false}},
       Vec2{0.892f, 0.3f}},
      {"music off", MainMenu::kMusicOnTag, {}, 1, {{"isMute", true}}, Vec2{0.1f, 0.3f}},
      {"music on",
       MainMenu::kMusicOffTag,
       {{"isMute", true}},
       1,
       {{"isMute", false}},
       Vec2{0.1f, 0.3f}},
      {"rate", MainMenu::kRateTag, {}, 2, std::nullopt, Vec2{0.7584f, 0.21f}},
      {"remove ads", MainMenu::kRemoveAdsTag, {}, 2, std::nullopt, Vec2{0.24f, 0.21f}},
      {"privacy", MainMenu::kPrivacyTag, {}, 2, std::nullopt, std::nullopt},
      {"close privacy", MainMenu::kPrivacyCloseTag, {}, 2, std::nullopt, std::nullopt},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    MainMenu* menu = start(p.before);
    ASSERT_NE(menu, nullptr);
    // The close button can be pressed only with the panel open. The wait of 1.1 s lets the hop
    // from the opening press finish, so that expectHop below measures a single hop from rest.
    if (p.tag == MainMenu::kPrivacyCloseTag) {
      press(menu, MainMenu::kPrivacyTag);
      advanceTo(driver->time() + 1.1);
    }
    // These marks follow the launch and the opening press, which keeps their ad step, clicks and
    // writes out of the comparisons below.
    int counter = adCounter();
    size_t audio = audioMark();
    size_t writes = driver->settingsWrites().size();
    ASSERT_TRUE(buttonFor(menu, p.tag)->isVisible());
    double at = press(menu, p.tag);

    EXPECT_EQ(adCounter(), counter + 1);
    // Round brackets build a list of p.clicks copies. With 0 copies the list is empty, so the row
    // for switching sound on demands complete silence, not just the absence of clicks.
    EXPECT_EQ(effectsSince(audio), std::vector<std::string>(p.clicks, "Sounds/click.mp3"));
    std::vector<std::pair<std::string, UserDefault::Value>> expectedWrites;
    if (p.write) expectedWrites.emplace_back(p.write->first, p.write->second);
    // Compares the whole tail of the write record, so an extra or repeated write fails as surely
    // as a missing one.
    EXPECT_EQ(std::vector(driver->settingsWrites().begin() + static_cast<long>(writes),
                          driver->settingsWrites().end()),
              expectedWrites);
    // The burst goes off where the pressed button's menu rests: for sound, (0.892 * 621, 0.3 *
    // 1104) = (553.932, 331.2). The idle case can be checked because each row has a freshly
    // launched menu.
    if (p.balloon) {
      EXPECT_TRUE(menu->balloonBurst->isActive());
      EXPECT_EQ(menu->balloonBurst->getPosition(),
                Vec2(p.balloon->x * kWidth, p.balloon->y * kHeight));
    } else {
      EXPECT_FALSE(menu->balloonBurst->isActive());
    }
    EXPECT_FALSE(driver->hasLogLine("playBtnClicked"));
    // Comes last because it moves the clock more than a second past the press.
    expectHop(menu, at);
  }
}

TEST_F(TitleButtons, PlayStepsTheAdsTwiceStopsTheMusicAndFlipsToTheFlavours) {
  MainMenu* menu = start();
  ASSERT_NE(menu, nullptr);
  // Without music playing first, the "stop" expected below would have nothing to act on.
  ASSERT_EQ(driver->audio().currentMusic(), "Sounds/MusicHm.mp3");
  size_t audio = audioMark();
  size_t scenes = driver->sceneEvents().size();
  double at = press(menu, MainMenu::kPlayTag);
  EXPECT_EQ(adCounter(), 2);
  EXPECT_EQ(effectsSince(audio), std::vector<std::string>{"Sounds/click.mp3"});
  // The flavour choice is made at once and starts the track afresh as it is set up.
  EXPECT_EQ(musicSince(audio), (std::vector<std::string>{"stop", "play Sounds/MusicHm.mp3"}));
  // The old menu can still be read here because it lives until the flip ends; nothing may use the
  // pointer after the advance to 0.6 s below.
  EXPECT_TRUE(menu->starBurst->isActive());
  EXPECT_EQ(menu->starBurst->getPosition(), Vec2(0.5f * kWidth, 0.17f * kHeight));
  EXPECT_EQ(driver->countLogLines("playBtnClicked"), 1u);
  EXPECT_EQ(driver->countLogLines("ad count = 1") + driver->countLogLines("ad count = 2"), 2u);

  // Guards the index on the next line: the event at position scenes is the first one recorded
  // after the press.
  ASSERT_GT(driver->sceneEvents().size(), scenes);
  const SceneEvent& replace = driver->sceneEvents()[scenes];
  EXPECT_EQ(replace.kind, SceneEvent::Kind::Replace);
  EXPECT_EQ(replace.name, "SelectFlavour");
  EXPECT_EQ(replace.transition, "flip-angular");
  EXPECT_FLOAT_EQ(replace.duration, 0.5f);
  // The menus hop while the screen flips; the title screen is gone once the flip is over.
  advanceTo(at + 0.25);
  // Halfway through the 0.5 s rise the menus have gained half of 0.02, so 0.30 becomes 0.31, or
  // 342.24 in height.
  for (Menu* m : {menu->soundOnMenu, menu->soundOffMenu, menu->musicOnMenu, menu->musicOffMenu})
    EXPECT_NEAR(m->getPositionY(), 0.31f * kHeight, 1.0);
  for (Menu* m : {menu->rateMenu, menu->removeAdsMenu})
    EXPECT_NEAR(m->getPositionY(), 0.22f * kHeight, 1.0);
  // The flip lasts 0.5 s, so 0.6 s is just past its end.
  advanceTo(at + 0.6);
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "SelectFlavour");
  EXPECT_TRUE(driver->findByClass("MainMenu").empty());
}

TEST_F(TitleButtons, WithMusicMutedPlayStopsNothingAndNothingStartsAfterIt) {
  MainMenu* menu = start({{"isMute", true}});
  ASSERT_NE(menu, nullptr);
  // Mark 0 takes in everything since launch, including any "stop". The same check at the end
  // therefore covers the press and the new scene as well.
  EXPECT_TRUE(musicSince(0).empty());
  press(menu, MainMenu::kPlayTag);
  EXPECT_EQ(adCounter(), 2);
  advanceTo(driver->time() + 1.0);
  EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "SelectFlavour");
  EXPECT_TRUE(musicSince(0).empty());
}

TEST_F(TitleButtons, PlayAfterFourPressesReachesTheUnityAdsStepWithItsFirstStep) {
  MainMenu* menu = start();
  ASSERT_NE(menu, nullptr);
  // Four presses bring the count to 4, and Play then adds steps 5 and 6. The Unity line is due
  // with step 5, which is why it must be absent before Play.
  for (int i = 0; i < 4; ++i) press(menu, MainMenu::kRemoveAdsTag);
  EXPECT_EQ(adCounter(), 4);
  EXPECT_FALSE(driver->hasLogLine("UnityAds Called : SessionManager"));
  press(menu, MainMenu::kPlayTag);
  EXPECT_EQ(adCounter(), 6);
  const auto& lines = driver->logLines();
  // The searches run after the last press, so no new log line can invalidate the iterators.
  // Comparing iterators compares positions in the log, which proves the order of the lines.
  auto unity = std::find(lines.begin(), lines.end(), "UnityAds Called : SessionManager");
  auto five = std::find(lines.begin(), lines.end(), "ad count = 5");
  auto six = std::find(lines.begin(), lines.end(), "ad count = 6");
  ASSERT_NE(unity, lines.end()) << "remove-ads changes nothing about the ads shown";
  EXPECT_LT(unity, five);
  EXPECT_LT(five, six);
}

TEST_F(TitleButtons, TogglesWriteTheirKeysAndTheChoiceSurvivesARelaunch) {
  MainMenu* menu = start();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->soundOnButton->isVisible());
  EXPECT_FALSE(menu->soundOffButton->isVisible());
  size_t audio = audioMark();
  // Sound goes off first on purpose: that press still clicks, and the music press after it is
  // silent. With sound on, the music button would click too.
  press(menu, MainMenu::kSoundOnTag);
  press(menu, MainMenu::kMusicOnTag);
  EXPECT_FALSE(menu->soundOnButton->isVisible());
  EXPECT_TRUE(menu->soundOffButton->isVisible());
  EXPECT_FALSE(menu->musicOnButton->isVisible());
  EXPECT_TRUE(menu->musicOffButton->isVisible());
  EXPECT_EQ(musicSince(audio), std::vector<std::string>{"stop"});
  EXPECT_TRUE(driver->hasLogLine("background music stoped"));
  EXPECT_EQ(clicksSince(audio), 1u) << "the sound switch clicks, then everything is silent";

  // No settings are passed, so the muted state can come only from what the two presses stored.
  menu = start();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(visibleCount("MM_sound_off.png"), 1u);
  EXPECT_EQ(visibleCount("MM_sound_on.png"), 0u);
  EXPECT_EQ(visibleCount("MM_music_off.png"), 1u);
  EXPECT_EQ(visibleCount("MM_music_on.png"), 0u);
  EXPECT_TRUE(musicSince(0).empty()) << "a muted launch starts no music";
  EXPECT_TRUE(effectsSince(0).empty()) << "nor any sound";

  // The sound record starts afresh with a launch, so the mark taken before the relaunch no longer
  // applies.
  audio = audioMark();
  press(menu, MainMenu::kSoundOffTag);
  EXPECT_EQ(clicksSince(audio), 0u) << "switching effects on is silent";
  press(menu, MainMenu::kMusicOffTag);
  EXPECT_EQ(clicksSince(audio), 1u);
  EXPECT_EQ(musicSince(audio), std::vector<std::string>{"play Sounds/MusicHm.mp3"});
  // The fallback is true, so a missing key would fail the check; false has to have been stored.
  EXPECT_EQ(driver->settings().getBoolForKey("isSoundMute", true), false);
  EXPECT_EQ(driver->settings().getBoolForKey("isMute", true), false);

  menu = start();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(visibleCount("MM_sound_on.png"), 1u);
  EXPECT_EQ(visibleCount("MM_sound_off.png"), 0u);
  EXPECT_EQ(visibleCount("MM_music_on.png"), 1u);
  EXPECT_EQ(visibleCount("MM_music_off.png"), 0u);
  EXPECT_EQ(musicSince(0), std::vector<std::string>{"play Sounds/MusicHm.mp3"});
}

TEST_F(TitleButtons, RateAsksForTheRatingPromptForced) {
  MainMenu* menu = start();
  ASSERT_NE(menu, nullptr);
  // The launch itself already asks for a review, so the press is judged by what it adds to this
  // record.
  size_t reviews = calls.reviews.size();
  press(menu, MainMenu::kRateTag);
  ASSERT_EQ(calls.reviews.size(), reviews + 1);
  EXPECT_EQ(calls.reviews.back().op, ads::ReviewOp::Show);
  EXPECT_TRUE(calls.reviews.back().forced);
  EXPECT_TRUE(calls.reviews.back().displayed);
  EXPECT_TRUE(ads::AdPlugins::presentation().reviewPromptShowing);
}

TEST_F(TitleButtons, ThePrivacyPanelOpensOverEverythingAndLeavesTheOtherButtonsWorking) {
  MainMenu* menu = start();
  ASSERT_NE(menu, nullptr);
  press(menu, MainMenu::kPrivacyTag);
  EXPECT_TRUE(menu->privacyPanel->isVisible());
  EXPECT_EQ(visibleCount("PrivacyBg.png"), 1u);
  EXPECT_EQ(visibleCount("CrossBtn.png"), 1u);
  // buttonFor must know each of these tags, because its result is dereferenced at once.
  for (int tag : {1, 3, 5, 6, 7, 8}) EXPECT_TRUE(buttonFor(menu, tag)->isEnabled()) << tag;

  // The music button's left edge peeks out beside the list, on the panel's rim.
  advanceTo(driver->time() + 1.1);
  // The tap point lies midway between the button's left edge, 41.6 left of its centre, and the
  // list's left edge. The assertion below confirms that it falls outside the list, where a touch
  // would scroll instead. The wait above lets the hop end, so the button is at its resting height.
  Rect list = menu->privacyListView->getClippingRect();
  Vec2 music = centreOf(menu->musicOnButton);
  Vec2 rim{(list.getMinX() + (music.x - 0.4f * 104)) / 2, music.y};
  ASSERT_LT(rim.x, list.getMinX());
  int counter = adCounter();
  driver->tap(rim.x, rim.y);
  EXPECT_EQ(adCounter(), counter + 1);
  EXPECT_TRUE(menu->musicOffButton->isVisible());
  EXPECT_TRUE(menu->privacyPanel->isVisible());

  press(menu, MainMenu::kPrivacyCloseTag);
  EXPECT_FALSE(menu->privacyPanel->isVisible());
  EXPECT_EQ(visibleCount("PrivacyBg.png"), 0u);
  EXPECT_EQ(visibleCount("CrossBtn.png"), 0u);
  press(menu, MainMenu::kPrivacyTag);
  EXPECT_TRUE(menu->privacyPanel->isVisible()) << "and opens again";
}

}  // namespace
