// The ad networks' identifiers, placements and audience flags, read from "ads.conf" in the data
// files: one "key = value" a line, "#" starts a comment line. A missing file gives the defaults;
// a damaged one is reported in the log and gives the defaults too, so a children's build never
// falls back to adult ad settings by accident.
//
//   admob.app_id = ca-app-pub-...            admob.banner.NAME = unit id
//   admob.interstitial.NAME = unit id        admob.child_directed = true|false
//   admob.max_content_rating = G|PG|T|MA     chartboost.app_id / chartboost.app_signature
//   chartboost.coppa = true|false            unityads.game_id / unityads.child_directed
//   review.min_launches = N (the launch from which the rating prompt may ask by itself)
#pragma once

#include <map>
#include <string>

#include "ads/AdTypes.h"

namespace ads {

struct AdMobUnit {
  bool banner = false;
  std::string unitId;
};

class AdConfig {
 public:
  static constexpr const char* kFileName = "ads.conf";

  // Placeholder identifiers, "home" as banner, "next_level" as interstitial, every flag on.
  AdConfig();

  // Reads the text; false with a reason naming the line when it is damaged (`out` untouched).
  static bool parse(const std::string& text, AdConfig& out, std::string& error);
  // The text as parse() reads it, or the defaults with a log line naming `source`.
  static AdConfig fromText(const std::string& text, const std::string& source);
  // The data files' "ads.conf" through the file search, or the defaults.
  static AdConfig load();

  // Null when the placement is not set up.
  const AdMobUnit* admobUnit(const std::string& placement) const;
  // The audience flags every request to `network` carries.
  const AudienceFlags& flagsFor(Network network) const;

  std::string admobAppId;
  std::map<std::string, AdMobUnit> admobUnits;
  AudienceFlags admobFlags;
  std::string chartboostAppId;
  std::string chartboostAppSignature;
  AudienceFlags chartboostFlags;
  std::string unityGameId;
  AudienceFlags unityFlags;
  int reviewMinLaunches = 3;
};

}  // namespace ads
