/*
 * Follows AdMob banners and interstitials from request through load, show and hide or close,
 * counting frames so that each event is pinned to the frame it belongs to. Requests go through the
 * session, as in the game, or straight to the plug-in where a test needs a single step. The
 * results are read from three places: the recorded plug-in calls, the presentation state and the
 * listener's log lines. A banner is put up by the listener when it arrives, while a loaded
 * interstitial waits for another request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/SimulationTiming.h"
#include "core/AdMobListener.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::describe;
using gametest::GameTest;

class AdMobPlacements : public GameTest {
 protected:
  void SetUp() override {
    initPlugins();
    // Creates the session now, so whatever its first use does is over before a test notes how many
    // calls were made.
    SessionManager::getSharedInstance();
  }
  // True for exactly one banner, the home one; a second banner on screen makes it false as well.
  bool bannerVisible() {
    auto p = ads::AdPlugins::presentation();
    return p.banners.size() == 1 && p.banners[0].placement == "home";
  }
};

TEST_F(AdMobPlacements, ABannerLoadedWithCacheIsReceivedAFixedNumberOfFramesLaterAndShown) {
  size_t callsBefore = calls.ads.size();
  SessionManager::getSharedInstance()->loadAdmobBanner();
  EXPECT_TRUE(driver.hasLogLine("AdmobBanner Called : SessionManager"));
  EXPECT_EQ(describe(calls.ads, callsBefore),
            (std::vector<std::string>{"admob load home", "admob show home"}));

  // Stops one frame short of the load time, so this block and the single frame after it fix the
  // arrival to an exact frame.
  driver.advanceFrames(ads::kBannerLoadFrames - 1);
  EXPECT_FALSE(ads::AdMob::isAvailable("home"));
  EXPECT_FALSE(bannerVisible()) << "shown before it had loaded";
  EXPECT_FALSE(driver.hasLogLine("Entered in adViewDidReceiveAd"));

  driver.advanceFrames(1);
  EXPECT_TRUE(ads::AdMob::isAvailable("home"));
  EXPECT_EQ(driver.countLogLines("Entered in adViewDidReceiveAd"), 1u);
  EXPECT_EQ(describe(calls.ads.back()), "admob show home") << "the listener shows what arrived";
  EXPECT_TRUE(bannerVisible());
}

TEST_F(AdMobPlacements, HiddenBannerStaysHiddenUntilShownAgainOrANewAdArrives) {
  SessionManager* session = SessionManager::getSharedInstance();
  size_t callsBefore = calls.ads.size();
  // With no banner available the session makes no plug-in call at all, so neither a call nor the
  // log line may appear.
  session->hideAdmobBanner();
  EXPECT_EQ(calls.ads.size(), callsBefore) << "nothing to hide before it is available";
  EXPECT_FALSE(driver.hasLogLine("AdmobBanner Removed: SessionManager"));

  session->loadAdmobBanner();
  driver.advanceFrames(ads::kBannerLoadFrames);
  ASSERT_TRUE(bannerVisible());
  session->hideAdmobBanner();
  EXPECT_EQ(describe(calls.ads.back()), "admob hide home");
  EXPECT_TRUE(driver.hasLogLine("AdmobBanner Removed: SessionManager"));
  driver.advanceFrames(10);
  EXPECT_FALSE(bannerVisible());

  session->showAdmobBanner();
  EXPECT_TRUE(driver.hasLogLine("AdmobBanner Showed: SessionManager"));
  EXPECT_TRUE(bannerVisible());

  session->hideAdmobBanner();
  // The refresh is counted from the banner's arrival. Ten frames have passed since then, so 10 +
  // (kBannerRefreshFrames - 11) stops one frame before it, and the next frame brings the new ad.
  driver.advanceFrames(ads::kBannerRefreshFrames - 11);
  EXPECT_FALSE(bannerVisible());
  driver.advanceFrames(1);
  // One line for the first load and one for the refresh.
  EXPECT_EQ(driver.countLogLines("Entered in adViewDidReceiveAd"), 2u);
  EXPECT_TRUE(bannerVisible()) << "a refreshed banner is shown by the listener";
}

TEST_F(AdMobPlacements, AnInterstitialShownBeforeItHasLoadedShowsNothing) {
  SessionManager* session = SessionManager::getSharedInstance();
  session->loadAdmobInterstatial();
  EXPECT_TRUE(driver.hasLogLine("AdmobInter Called : SessionManager"));
  // Waits past the load time to show that an interstitial's arrival doesn't put it up, though the
  // listener does show a banner that arrives.
  driver.advanceFrames(ads::kInterstitialLoadFrames + 5);
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewDidReceiveAd"));
  EXPECT_FALSE(driver.hasLogLine("Entered in adViewWillPresentScreen"));
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_TRUE(ads::AdMob::isAvailable("next_level")) << "still loaded, waiting to be shown";

  session->loadAdmobInterstatial();
  auto shown = ads::AdPlugins::presentation().fullScreen;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->network, ads::Network::AdMob);
  EXPECT_EQ(shown->placement, "next_level");
  // The presentation changes at once, but the listener's line is looked for a frame later.
  driver.advanceFrames(1);
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewWillPresentScreen"));
  EXPECT_FALSE(ads::AdMob::isAvailable("next_level"));

  driver.advanceFrames(ads::kFullScreenAutoCloseFrames);
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewWillDismissScreen"));
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewDidDismissScreen"));
  EXPECT_FALSE(ads::AdMob::isAvailable("next_level")) << "a shown interstitial is used up";
}

TEST_F(AdMobPlacements, WithAutoCloseOffTheInterstitialWaitsForThePlayerToCloseIt) {
  ads::AdPlugins::setFullScreenAutoClose(false);
  // Hands the listener over to the plug-in, which owns it from here. Without one, the missing
  // dismiss line below would prove nothing.
  ads::AdMob::setListener(std::make_unique<AdMobListener>());
  ads::AdMob::cache("next_level");
  driver.advanceFrames(ads::kInterstitialLoadFrames);
  ads::AdMob::show("next_level");
  driver.advanceFrames(ads::kFullScreenAutoCloseFrames * 10);
  ASSERT_TRUE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_FALSE(driver.hasLogLine("Entered in adViewDidDismissScreen"));

  ads::AdPlugins::closeFullScreenAd();
  driver.advanceFrames(1);
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  // Collects the dismiss lines in the order they were logged, so the comparison catches a wrong
  // order and a repeated callback as well as a missing one.
  std::vector<std::string> dismiss;
  for (const std::string& line : driver.logLines())
    if (line.find("Dismiss") != std::string::npos) dismiss.push_back(line);
  EXPECT_EQ(dismiss, (std::vector<std::string>{"Entered in adViewWillDismissScreen",
                                               "Entered in adViewDidDismissScreen"}));
}

TEST_F(AdMobPlacements, APlacementWithNoAdUnitFailsToLoad) {
  ads::AdMob::setListener(std::make_unique<AdMobListener>());
  // The default settings give this placement no ad unit. The failure comes through the listener
  // after the load time, not as an error from this call.
  ads::AdMob::cache("gameover");
  driver.advanceFrames(ads::kInterstitialLoadFrames);
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewDidFailToReceiveAdWithError"));
  EXPECT_FALSE(ads::AdMob::isAvailable("gameover"));
}

}  // namespace
