/*
 * Checks how the ad settings file steers what the networks are told and what they show. A test
 * writes the file first, then starts the plug-ins, which read it, and makes requests through the
 * session. Flags are checked at both ends: in the calls as the observers hear them and in the
 * requests as the networks receive them. Settings missing from the file keep their defaults, and
 * one damaged line throws the whole file away.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/SimulationTiming.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

constexpr const char* kFlagsOff =
    "# a build for grown-ups\n"
    "admob.child_directed = false\n"
    "admob.max_content_rating = MA\n"
    "chartboost.coppa = false\n"
    "unityads.child_directed = false\n";

class AdSettings : public GameTest {
 protected:
  // Every kind of request the game makes, to each network, from the game's own operations.
  void playEveryRequest() {
    // The plug-ins start here, so a test must write its settings file before calling this.
    initPlugins();
    SessionManager* session = SessionManager::getSharedInstance();
    driver.advanceFrames(ads::kUnityFirstReadyFrames);
    // One round is not enough: the first interstitial request only starts a load, and a later
    // round shows what it loaded.
    for (int round = 0; round < 4; ++round) {
      session->loadAdmobBanner();
      settle();
      session->loadAdmobInterstatial();
      settle();
      session->loadChartboost();
      settle();
      session->loadUnityAds();
      settle();
      session->hideAdmobBanner();
    }
  }
  // Long enough for a load to finish and a full-screen ad to come and go.
  void settle() {
    // Collects while the ad is still up. The longer wait after it lets the ad close, which matters
    // because a full-screen ad on show would block the next network's.
    driver.advanceFrames(2);
    collectShown();
    driver.advanceFrames(ads::kInterstitialLoadFrames + ads::kFullScreenAutoCloseFrames);
  }
  // A banner that stays up is collected again at each call, so shown holds duplicates; use it for
  // checks on each ad or as a set, not for counting.
  void collectShown() {
    ads::Presentation p = ads::AdPlugins::presentation();
    for (const ads::ShownAd& ad : p.banners) shown.push_back(ad);
    if (p.fullScreen) shown.push_back(*p.fullScreen);
  }
  // The networks whose start-up call carried the given flag. Comparing the result with
  // kAllNetworks also fails when a network made no start-up call.
  std::set<ads::Network> initFlags(bool childDirected) const {
    std::set<ads::Network> out;
    for (const ads::AdCall& c : calls.ads)
      if (c.op == ads::AdOp::Init && c.flags.childDirected == childDirected) out.insert(c.network);
    return out;
  }

  std::vector<ads::ShownAd> shown;
};

const std::set<ads::Network> kAllNetworks = {ads::Network::AdMob, ads::Network::Chartboost,
                                             ads::Network::UnityAds};

TEST_F(AdSettings, ByDefaultEveryRequestIsChildDirectedAndOnlyChildSafeAdsAreShown) {
  playEveryRequest();
  EXPECT_EQ(initFlags(true), kAllNetworks);

  std::vector<ads::NetworkRequest> requests = ads::AdPlugins::receivedRequests();
  std::set<std::string> kinds;
  for (const ads::NetworkRequest& r : requests) {
    kinds.insert(std::string(ads::networkName(r.network)) + " " + ads::opName(r.op));
    EXPECT_TRUE(r.flags.childDirected) << ads::networkName(r.network) << " " << ads::opName(r.op);
    // The rating is checked for AdMob alone, because the other networks' requests carry MA even
    // with the default settings.
    if (r.network == ads::Network::AdMob) {
      EXPECT_EQ(r.flags.maxContentRating, ads::ContentRating::G);
    }
  }
  // Guards the loop above, which would pass on an empty list: each kind of request must have been
  // received, and no other.
  EXPECT_EQ(kinds, (std::set<std::string>{"admob init", "admob load", "admob show", "admob hide",
                                          "chartboost init", "chartboost load", "chartboost show",
                                          "unityads init", "unityads show"}));
  for (const ads::AdCall& c : calls.ads) EXPECT_TRUE(c.flags.childDirected);

  // Shows in the same way that the checks on shown ads covered an ad from each network.
  std::set<ads::Network> networksShown;
  for (const ads::ShownAd& ad : shown) {
    networksShown.insert(ad.network);
    EXPECT_TRUE(ad.childSafe) << ad.creative;
    EXPECT_EQ(ad.rating, ads::ContentRating::G) << ad.creative;
  }
  EXPECT_EQ(networksShown, kAllNetworks);
}

TEST_F(AdSettings, FlagsTurnedOffInTheFileReachEveryRequest) {
  writeDataFile(ads::AdConfig::kFileName, kFlagsOff);
  playEveryRequest();
  EXPECT_EQ(initFlags(false), kAllNetworks);
  for (const ads::NetworkRequest& r : ads::AdPlugins::receivedRequests())
    EXPECT_FALSE(r.flags.childDirected) << ads::networkName(r.network) << " " << ads::opName(r.op);
  // One such ad is enough, since turning the flags off allows ads for grown-ups but doesn't rule
  // out child-safe ones.
  bool grownUpAdShown = false;
  for (const ads::ShownAd& ad : shown) grownUpAdShown |= !ad.childSafe;
  EXPECT_TRUE(grownUpAdShown);
}

// Each network's requests carry that network's own flags, never another's.
TEST_F(AdSettings, EachNetworkHearsItsOwnFlags) {
  // Leaves out AdMob's and Unity's child flags, so both stay true while Chartboost's turns false.
  // A flag leaking from one network to another would break one of the expected pairs.
  writeDataFile(ads::AdConfig::kFileName,
                "admob.max_content_rating = PG\n"
                "chartboost.coppa = false\n");
  playEveryRequest();
  const std::map<ads::Network, ads::AudienceFlags> expected = {
      {ads::Network::AdMob, {true, ads::ContentRating::PG}},
      {ads::Network::Chartboost, {false, ads::ContentRating::MA}},
      {ads::Network::UnityAds, {true, ads::ContentRating::MA}}};
  std::set<ads::Network> heard;
  for (const ads::NetworkRequest& r : ads::AdPlugins::receivedRequests()) {
    heard.insert(r.network);
    EXPECT_EQ(r.flags.childDirected, expected.at(r.network).childDirected)
        << ads::networkName(r.network) << " " << ads::opName(r.op);
    EXPECT_EQ(r.flags.maxContentRating, expected.at(r.network).maxContentRating)
        << ads::networkName(r.network) << " " << ads::opName(r.op);
  }
  EXPECT_EQ(heard, kAllNetworks);
  for (const ads::AdCall& c : calls.ads)
    EXPECT_EQ(c.flags.childDirected, expected.at(c.network).childDirected)
        << ads::networkName(c.network) << " " << ads::opName(c.op) << " as the observers hear it";
}

// One bad line, the reason the log must give for it, and a name that becomes part of the test's
// name, so it may hold only letters and digits.
struct Damage {
  const char* name;
  const char* text;
  const char* reason;
};

class DamagedAdSettings : public AdSettings, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedAdSettings, AreLoggedAndTheDefaultsUsed) {
  writeDataFile(ads::AdConfig::kFileName, std::string(kFlagsOff) + GetParam().text);
  initPlugins();
  // The five good lines before the damage set the child flags to false, yet each network starts
  // with true: nothing read before the bad line is kept.
  EXPECT_EQ(initFlags(true), kAllNetworks);
  std::string expected = std::string("ads.conf is damaged (line 6: ") + GetParam().reason +
                         "); using the default ad settings";
  EXPECT_EQ(driver.countLogLines(expected), 1u) << "read once for all four plug-ins";

  SessionManager::getSharedInstance()->loadAdmobBanner();
  driver.advanceFrames(ads::kBannerLoadFrames);
  EXPECT_TRUE(ads::AdMob::isAvailable("home")) << "the default placements are set up";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedAdSettings,
    ::testing::Values(
        Damage{"NoEquals", "this line lost its sign\n", "no '=' in \"this line lost its sign\""},
        Damage{"UnknownKey", "admob.child_directd = true\n", "unknown key \"admob.child_directd\""},
        Damage{"BadFlag", "chartboost.coppa = yes\n", "bad value \"yes\" for chartboost.coppa"},
        Damage{"BadRating", "admob.max_content_rating = R\n",
               "bad value \"R\" for admob.max_content_rating"},
        Damage{"EmptyValue", "unityads.game_id =\n", "empty key or value"},
        Damage{"BinaryJunk", "\x01\x02\x7f=\xff\n", "unknown key \"\x01\x02\x7f\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdSettings, PlacementsAndTheRatingPromptsLaunchComeFromTheFile) {
  writeDataFile(ads::AdConfig::kFileName,
                "admob.banner.top = ca-app-pub-1/2\n"
                "review.min_launches = 1\n");
  initPlugins();
  // The file alone defines this placement, so its load succeeding shows that the line was used.
  ads::AdMob::cache("top");
  driver.advanceFrames(ads::kBannerLoadFrames);
  EXPECT_TRUE(ads::AdMob::isAvailable("top"));
  ads::AdMob::show("top");
  ASSERT_EQ(ads::AdPlugins::presentation().banners.size(), 1u);

  SessionManager::getSharedInstance();
  // The latest record tells whether the prompt came up. By default it first asks by itself on the
  // third launch; min_launches = 1 brings that forward to the first.
  ASSERT_EQ(calls.reviews.size(), 2u);
  EXPECT_TRUE(calls.reviews[1].displayed) << "the first launch may ask already";
}

}  // namespace
