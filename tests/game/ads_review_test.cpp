/*
 * Checks when the rating prompt comes up, by itself or on request, and what each answer leaves
 * behind. Launches are simulated by rebuilding the session and the plug-ins over the same data
 * folder, so whatever carries over must have come from disk. An answer travels from the prompt,
 * through the grown-up gate if it is to rate, to the game's listener on the next frame. The
 * prompt's own state and the game's settings are kept apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/ReviewPrompt.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

class RatingPrompt : public GameTest {
 protected:
  // A new launch of the app in the same writable folder.
  void relaunch() {
    // The old session and plug-in state go first, then the plug-ins start before the session,
    // whose first use may already ask for a rating. The recorded calls are not cleared, so they
    // add up over launches.
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
    initPlugins();
    SessionManager::getSharedInstance();
    driver.advanceFrames(1);
  }
  // Looks at the latest review call alone, and is false when there has been none. A request that
  // shows nothing must still be recorded, or an older true would be read again.
  bool lastDisplayed() const { return !calls.reviews.empty() && calls.reviews.back().displayed; }
};

TEST_F(RatingPrompt, RatingWritesTheReviewedKeyAndLogsItsValue) {
  relaunch();
  SessionManager::getSharedInstance()->loadReviewDialogueBoxForced();
  ASSERT_TRUE(lastDisplayed());
  EXPECT_TRUE(calls.reviews.back().forced);
  driver.advanceFrames(1);
  EXPECT_TRUE(driver.hasLogLine("Entered in onDisplayAlert"));

  // Marks the end of the log so that the lines after the answer can be compared as an exact list,
  // with nothing extra between them.
  size_t linesBefore = driver.logLines().size();
  ASSERT_TRUE(ads::AdPlugins::answerReviewPrompt(ads::ReviewAnswer::Rate));
  EXPECT_TRUE(ads::AdPlugins::presentation().reviewPromptShowing) << "until the gate is answered";
  ASSERT_TRUE(passGate()) << "rating leaves the game, so a grown-up must pass the gate first";
  EXPECT_TRUE(driver.settingsWrites().empty()) << "the answer reaches the game on the next frame";
  driver.advanceFrames(1);
  std::vector<std::string> lines(driver.logLines().begin() + static_cast<long>(linesBefore),
                                 driver.logLines().end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Entered in onRate",
                                             "Value of _kHasAppBeenReviewed1 : SessionManager"}));
  ASSERT_EQ(driver.settingsWrites().size(), 1u);
  EXPECT_EQ(driver.settingsWrites()[0].first, "hasAppBeenReviewed");
  EXPECT_EQ(driver.settingsWrites()[0].second, engine::UserDefault::Value(true));
  EXPECT_FALSE(ads::AdPlugins::presentation().reviewPromptShowing);
}

TEST_F(RatingPrompt, RemindLaterAndDeclineAreOnlyLogged) {
  relaunch();
  struct Case {
    ads::ReviewAnswer answer;
    const char* line;
  };
  // Both answers close the prompt without a gate, so one frame is enough for the line to be
  // logged.
  for (Case c : {Case{ads::ReviewAnswer::RemindLater, "Entered in onRemindLater"},
                 Case{ads::ReviewAnswer::Decline, "Entered in onDeclineToRate"}}) {
    SessionManager::getSharedInstance()->loadReviewDialogueBoxForced();
    ASSERT_TRUE(ads::AdPlugins::answerReviewPrompt(c.answer));
    driver.advanceFrames(1);
    EXPECT_EQ(driver.countLogLines(c.line), 1u);
  }
  EXPECT_TRUE(driver.settingsWrites().empty());
  EXPECT_FALSE(ads::AdPlugins::answerReviewPrompt(ads::ReviewAnswer::Rate)) << "nothing is up";
}

TEST_F(RatingPrompt, AsksByItselfFromTheThirdLaunchOnceALaunchUntilRatedOrDeclined) {
  struct Launch {
    const char* what;
    std::vector<bool> displayedOnFirstUseAndEating;  // first use, then eating set-up twice
    ads::ReviewAnswer answer;
  };
  // Three launches are needed before the prompt asks. "Remind later" on the third silences it for
  // that launch and lets the fourth ask again; declining on the fourth silences the fifth. The
  // answers of launches that show no prompt are not used.
  const std::vector<Launch> launches = {
      {"first launch", {false, false, false}, ads::ReviewAnswer::RemindLater},
      {"second launch", {false, false, false}, ads::ReviewAnswer::RemindLater},
      {"third launch: reminded later", {true, false, false}, ads::ReviewAnswer::RemindLater},
      {"fourth launch: declined", {true, false, false}, ads::ReviewAnswer::Decline},
      {"fifth launch", {false, false, false}, ads::ReviewAnswer::Rate},
  };
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.what);
    relaunch();
    // Read before any further request, so this is what the session's first use did.
    std::vector<bool> displayed{lastDisplayed()};
    if (displayed[0]) ads::AdPlugins::answerReviewPrompt(launch.answer);
    for (int i = 0; i < 2; ++i) {
      SessionManager::getSharedInstance()->loadReviewDialogueBox();
      displayed.push_back(lastDisplayed());
    }
    EXPECT_EQ(displayed, launch.displayedOnFirstUseAndEating);
    // The rate button's request always comes up.
    SessionManager::getSharedInstance()->loadReviewDialogueBoxForced();
    // This prompt is left unanswered, and the relaunch at the top of the next round clears it.
    EXPECT_TRUE(lastDisplayed());
  }
}

TEST_F(RatingPrompt, NeverAsksByItselfAgainOnceRated) {
  for (int i = 0; i < 3; ++i) relaunch();
  ASSERT_TRUE(lastDisplayed());
  ads::AdPlugins::answerReviewPrompt(ads::ReviewAnswer::Rate);
  // No frame runs between passing the gate and the next launch, so the rated state must be stored
  // by the time the gate is passed and can't wait for the game to hear the answer.
  ASSERT_TRUE(passGate());
  // Three launches, as many as it took to be asked the first time, so a launch count that merely
  // started again would be caught.
  for (int i = 0; i < 3; ++i) {
    relaunch();
    EXPECT_FALSE(lastDisplayed());
  }
}

TEST_F(RatingPrompt, KeepsItsStateInItsOwnFileApartFromTheGamesSettings) {
  for (int i = 0; i < 3; ++i) relaunch();
  ads::AdPlugins::answerReviewPrompt(ads::ReviewAnswer::Decline);
  driver.advanceFrames(1);
  EXPECT_TRUE(std::filesystem::exists(driver.dataDir() + "/" + ads::ReviewPrompt::kFileName));
  // Declining leaves the game's settings untouched, whereas rating writes hasAppBeenReviewed
  // there.
  EXPECT_TRUE(driver.settingsWrites().empty());
  EXPECT_TRUE(driver.settings().values().empty());
}

}  // namespace
