// The small value types shared by the ad plug-ins, their observers and the desktop overlay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ads {

enum class Network { AdMob, Chartboost, UnityAds };
enum class AdOp { Init, Load, Show, Hide };
enum class ReviewOp { Init, Show };
enum class ReviewAnswer { Rate, RemindLater, Decline };
// What the grown-up gate stands in front of: the rating prompt's rate answer, an ad's
// click-through, a link out of the game.
enum class GateFor { Rate, AdClick, Link };
// Audience ratings in rising order: G is suitable for everyone, MA for mature audiences only.
enum class ContentRating { G, PG, T, MA };

// "admob", "chartboost", "unityads".
const char* networkName(Network network);
// "init", "load", "show", "hide".
const char* opName(AdOp op);
const char* ratingName(ContentRating rating);
// "rate", "ad-click", "link".
const char* gateForName(GateFor gateFor);

// The audience a network is told it serves, sent with every request. For Chartboost
// childDirected is its COPPA flag; only AdMob takes a maximum content rating, the other networks
// ask for MA so that childDirected alone restricts them.
struct AudienceFlags {
  bool childDirected = true;
  ContentRating maxContentRating = ContentRating::G;
  bool operator==(const AudienceFlags&) const = default;
};

// One call of the game into an ad plug-in. Placement is "" for init and for Unity Ads' default
// placement.
struct AdCall {
  Network network;
  AdOp op;
  std::string placement;
  AudienceFlags flags;
};

// One call of the game into the rating prompt; displayed tells whether the prompt came up.
struct ReviewCall {
  ReviewOp op;
  bool forced = false;
  bool displayed = false;
};

// How the grown-up gate was answered.
struct GateCall {
  GateFor gateFor = GateFor::Rate;
  bool passed = false;
};

// The grown-up gate as it stands: the number to type, written in words, and the digits typed so
// far.
struct GateQuestion {
  GateFor gateFor = GateFor::Rate;
  std::string words;
  std::string typed;
  int digits = 3;
  bool operator==(const GateQuestion&) const = default;
};

// A request as the simulated network received it, on its own thread.
struct NetworkRequest {
  Network network;
  AdOp op;
  std::string placement;
  AudienceFlags flags;
  uint64_t frame = 0;  // the network's frame count when it arrived
};

// An ad the networks put on screen.
struct ShownAd {
  Network network;
  std::string placement;
  std::string creative;
  ContentRating rating = ContentRating::G;
  bool childSafe = true;
};

// What the plug-ins show right now; the desktop overlay draws it.
struct Presentation {
  std::vector<ShownAd> banners;
  // The interstitial or video covering the game, if any; at most one at a time.
  std::optional<ShownAd> fullScreen;
  // The rating prompt waiting for an answer.
  bool reviewPromptShowing = false;
  // The grown-up gate, over everything else while it is up.
  std::optional<GateQuestion> gate;
};

}  // namespace ads
