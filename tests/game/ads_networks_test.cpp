/*
 * Checks Unity Ads and Chartboost, and how a full-screen ad from one network holds back another's.
 * Unity loads by itself after start-up and again after each video, while a Chartboost ad is loaded
 * on request and needs the listener's consent to appear. Waits are split just before the expected
 * frame, so an event that comes early or late fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/SimulationTiming.h"
#include "core/ChartboostListener.h"
#include "core/UnityAdsListener.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

class OtherNetworks : public GameTest {
 protected:
  void SetUp() override { initPlugins(); }
};

TEST_F(OtherNetworks, UnityAdsReportsItsDefaultPlacementReadySomeFramesAfterInit) {
  driver.advanceFrames(ads::kUnityFirstReadyFrames - 1);
  EXPECT_FALSE(ads::UnityAds::isReady());
  driver.advanceFrames(1);
  EXPECT_TRUE(ads::UnityAds::isReady());
  // Readiness belongs to a placement: the default one being ready says nothing about this one.
  EXPECT_FALSE(ads::UnityAds::isReady("rewardedVideo"));
}

TEST_F(OtherNetworks, AUnityVideoCoversTheGameThenThePlacementReloads) {
  driver.advanceFrames(ads::kUnityFirstReadyFrames);
  SessionManager::getSharedInstance()->loadUnityAds();
  auto shown = ads::AdPlugins::presentation().fullScreen;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->network, ads::Network::UnityAds);
  EXPECT_FALSE(ads::UnityAds::isReady());
  driver.advanceFrames(1);
  EXPECT_EQ(driver.countLogLines("UnityAdsDidStart Tovalin"), 1u);

  // Asked again while the video plays: not ready, so nothing is shown or started.
  SessionManager::getSharedInstance()->loadUnityAds();
  // Counted from the show, the waits are 1 + kFullScreenAutoCloseFrames + (kUnityReloadFrames -
  // 1), which is exactly the video's length plus the reload. The reload thus starts when the video
  // closes, not when it opens.
  driver.advanceFrames(ads::kFullScreenAutoCloseFrames);
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_EQ(driver.countLogLines("UnityAdsDidStart Tovalin"), 1u);
  driver.advanceFrames(ads::kUnityReloadFrames - 1);
  EXPECT_TRUE(ads::UnityAds::isReady());
}

TEST_F(OtherNetworks, ChartboostShowsACachedLocationOnceTheListenerAgrees) {
  const std::string where = ads::Chartboost::kDefaultLocation;
  SessionManager* session = SessionManager::getSharedInstance();
  // Nothing is cached yet, so this call only starts the load; the next one shows the ad.
  session->loadChartboost();
  EXPECT_TRUE(driver.hasLogLine("Chartboost Called : SessionManager"));
  driver.advanceFrames(ads::kChartboostCacheFrames - 1);
  EXPECT_FALSE(ads::Chartboost::hasCached(where));
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value()) << "shown uncached";
  driver.advanceFrames(1);
  EXPECT_TRUE(ads::Chartboost::hasCached(where));

  session->loadChartboost();
  driver.advanceFrames(1);
  auto shown = ads::AdPlugins::presentation().fullScreen;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->network, ads::Network::Chartboost);
  EXPECT_EQ(shown->placement, where);
  EXPECT_FALSE(ads::Chartboost::hasCached(where)) << "a shown ad is used up";
}

// Says no to the display question and otherwise behaves as the game's own listener.
class RefusingListener : public ChartboostListener {
 public:
  bool onChartboostShouldDisplay(const std::string&) override { return false; }
};

TEST_F(OtherNetworks, ChartboostKeepsAnAdTheListenerDeclinedToDisplay) {
  const std::string where = ads::Chartboost::kDefaultLocation;
  ads::Chartboost::setListener(std::make_unique<RefusingListener>());
  ads::Chartboost::cache(where);
  driver.advanceFrames(ads::kChartboostCacheFrames);
  ads::Chartboost::show(where);
  // One frame more than an agreed ad is given to appear in the test above, so a refusal isn't
  // mistaken for a delay.
  driver.advanceFrames(2);
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_TRUE(ads::Chartboost::hasCached(where));
}

TEST_F(OtherNetworks, OnlyOneFullScreenAdAtATime) {
  // Both networks must have an ad ready before either is shown; otherwise Unity might stay silent
  // for want of a video and not because AdMob's ad is up.
  driver.advanceFrames(ads::kInterstitialLoadFrames + ads::kUnityFirstReadyFrames);
  ads::AdMob::cache("next_level");
  driver.advanceFrames(ads::kInterstitialLoadFrames);
  ads::AdMob::show("next_level");
  // No session is created here to set a listener. Without this one the start line could not
  // appear, and its absence would mean nothing.
  ads::UnityAds::setListener(std::make_unique<UnityAdsListener>());
  ads::UnityAds::show();
  driver.advanceFrames(1);
  EXPECT_EQ(ads::AdPlugins::presentation().fullScreen->network, ads::Network::AdMob);
  EXPECT_FALSE(driver.hasLogLine("UnityAdsDidStart Tovalin"));
  EXPECT_TRUE(ads::UnityAds::isReady()) << "still waiting to be shown";
}

}  // namespace
