/*
 * Drives SessionManager::loadAd through its ad cycle on a simulated clock and checks which ad
 * calls and log lines each call produces. The fixture's step() makes one loadAd call, records what
 * it caused at once, and then lets three frames pass. launch() must come first, and the frames a
 * test advances before stepping decide whether an ad is ready when its turn comes. The tests cover
 * a full cycle, a turn that comes before Unity Ads is ready, and a second cycle that presents the
 * ads loaded in the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/SimulationTiming.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::describe;
using gametest::GameTest;

class AdRotation : public GameTest {
 protected:
  // Launch as far as the ads go: the plug-ins, then the title screen's first use of the record.
  void launch() {
    initPlugins();
    SessionManager::getSharedInstance();
  }

  struct Step {
    std::vector<std::string> requests;  // ad calls made by this step
    size_t lineCount;                   // lines the step logged
  };

  Step step() {
    size_t callsBefore = calls.ads.size();
    size_t linesBefore = driver.logLines().size();
    SessionManager::getSharedInstance()->loadAd();
    // Both differences are taken before the clock moves, so lines logged by ad events in the three
    // following frames do not count towards this step.
    Step s{describe(calls.ads, callsBefore), driver.logLines().size() - linesBefore};
    driver.advanceFrames(3);
    return s;
  }
};

struct RotationStep {
  int number;
  std::vector<std::string> requests;
  const char* calledLine;  // the ad operation's own line, or null
  // Expected adCounter after the step. The twelfth step puts it back to 0, so step 13 reads 1 and
  // the cycle starts again.
  int count;
};

TEST_F(AdRotation, FromLaunchTheFifthNinthAndTwelfthStepsAskForTheirAds) {
  launch();
  // Without this wait step 5 would log its line but make no show request, as the next test
  // demonstrates.
  driver.advanceFrames(ads::kUnityFirstReadyFrames + 1);
  const std::vector<RotationStep> table = {
      {1, {}, nullptr, 1},
      {2, {}, nullptr, 2},
      {3, {}, nullptr, 3},
      {4, {}, nullptr, 4},
      {5, {"unityads show"}, "UnityAds Called : SessionManager", 5},
      {6, {}, nullptr, 6},
      {7, {}, nullptr, 7},
      {8, {}, nullptr, 8},
      {9,
       {"chartboost load Default", "chartboost show Default"},
       "Chartboost Called : SessionManager",
       9},
      {10, {}, nullptr, 10},
      {11, {}, nullptr, 11},
      {12,
       {"admob load next_level", "admob show next_level"},
       "AdmobInter Called : SessionManager",
       0},
      {13, {}, nullptr, 1},
  };
  for (const RotationStep& expected : table) {
    SCOPED_TRACE("step " + std::to_string(expected.number));
    size_t linesBefore = driver.logLines().size();
    Step got = step();
    EXPECT_EQ(got.requests, expected.requests);
    // Cuts out just the lines of this loadAd call. For step 5 that is the "UnityAds Called" line
    // followed by "ad count = 5"; for step 6 it is the count line alone.
    std::vector<std::string> lines(
        driver.logLines().begin() + static_cast<long>(linesBefore),
        driver.logLines().begin() + static_cast<long>(linesBefore + got.lineCount));
    std::vector<std::string> want;
    if (expected.calledLine) want.push_back(expected.calledLine);
    want.push_back("ad count = " + std::to_string(expected.count));
    EXPECT_EQ(lines, want);
    EXPECT_EQ(SessionManager::getSharedInstance()->adCounter, expected.count);
  }
}

TEST_F(AdRotation, UnityAdsNotReadyYetShowsNothingButItsListenerIsInstalled) {
  launch();
  // Four steps move the clock only 12 frames, so the fifth call finds Unity Ads not ready.
  for (int i = 0; i < 4; ++i) step();
  Step fifth = step();
  EXPECT_TRUE(fifth.requests.empty());
  EXPECT_TRUE(driver.hasLogLine("UnityAds Called : SessionManager"));

  driver.advanceFrames(ads::kUnityFirstReadyFrames);
  ASSERT_TRUE(ads::UnityAds::isReady());
  // loadAd made no show request, so the ad is shown directly here. The start line can then appear
  // only if a listener is already in place.
  ads::UnityAds::show();
  driver.advanceFrames(1);
  EXPECT_TRUE(driver.hasLogLine("UnityAdsDidStart Tovalin"));
}

TEST_F(AdRotation, TheSecondCycleShowsWhatTheFirstLoaded) {
  launch();
  driver.advanceFrames(ads::kUnityFirstReadyFrames + 1);
  for (int i = 0; i < 12; ++i) step();
  // The first cycle's Chartboost and AdMob shows came before their ads had loaded.
  EXPECT_FALSE(driver.hasLogLine("Entered in adViewWillPresentScreen"));
  // The loads requested in steps 9 and 12 finish during this wait, so the next Chartboost and
  // AdMob turns have something to present.
  driver.advanceFrames(ads::kInterstitialLoadFrames);
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewDidReceiveAd"));
  EXPECT_TRUE(ads::Chartboost::hasCached(ads::Chartboost::kDefaultLocation));

  // Networks in order of presentation, with direct repeats merged. The ads are expected at i = 17,
  // 21 and 24, which are steps 5, 9 and 12 of the second cycle.
  std::vector<ads::Network> shown;
  for (int i = 13; i <= 24; ++i) {
    step();
    driver.advanceFrames(2);
    auto p = ads::AdPlugins::presentation();
    if (p.fullScreen && (shown.empty() || shown.back() != p.fullScreen->network))
      shown.push_back(p.fullScreen->network);
    // Lets a full-screen ad close by itself, so that it is not still presented when the next step
    // is sampled.
    driver.advanceFrames(ads::kFullScreenAutoCloseFrames);
  }
  EXPECT_EQ(shown, (std::vector<ads::Network>{ads::Network::UnityAds, ads::Network::Chartboost,
                                              ads::Network::AdMob}));
  EXPECT_EQ(driver.countLogLines("Entered in adViewWillPresentScreen"), 1u);
  // One start comes from step 5 and one from step 17, while AdMob presented only in the second
  // cycle.
  EXPECT_EQ(driver.countLogLines("UnityAdsDidStart Tovalin"), 2u);
}

}  // namespace
