/*
 * Turns the text of the settings file into an AdConfig. load() fetches the text, fromText()
 * chooses between the parsed result and the defaults, and parse() walks the lines and hands each
 * key and value to apply(), which writes the matching field. Parsing starts from a
 * default-constructed config, so a setting the text leaves out keeps its default, while the first
 * bad line rejects the whole text.
 */
#include "ads/AdConfig.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace ads {
namespace {

// Carriage returns count as blanks because std::getline cuts only at the newline, so a file with
// Windows line ends would otherwise keep one at the end of each value.
std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

bool parseBool(const std::string& value, bool& out) {
  if (value == "true") {
    out = true;
    return true;
  }
  if (value == "false") {
    out = false;
    return true;
  }
  return false;
}

bool parseRating(const std::string& value, ContentRating& out) {
  for (ContentRating r :
       {ContentRating::G, ContentRating::PG, ContentRating::T, ContentRating::MA}) {
    if (value == ratingName(r)) {
      out = r;
      return true;
    }
  }
  return false;
}

// The four-character limit keeps std::stoi within range, so 9999 is the largest count accepted.
// "0" passes the digit test and is written to out before the last line refuses it; it goes no
// further because parse() then drops its working copy.
bool parseLaunches(const std::string& value, int& out) {
  if (value.empty() || value.size() > 4 ||
      value.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(value);
  return out >= 1;
}

// The key is already trimmed at its ends, so this catches blanks inside the name. A refused name
// makes apply() report the whole key as unknown.
bool validPlacementName(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t") == std::string::npos;
}

// Applies one setting; the reason when the key is unknown or the value does not fit it.
std::string apply(AdConfig& config, const std::string& key, const std::string& value) {
  static const std::string banner = "admob.banner.";
  static const std::string interstitial = "admob.interstitial.";
  bool ok = true;
  if (key == "admob.app_id") {
    config.admobAppId = value;
  } else if (key.rfind(banner, 0) == 0 && validPlacementName(key.substr(banner.size()))) {
    // Banners and interstitials share one map keyed by name alone, so a later line for the same
    // name replaces the earlier unit, even one of the other kind.
    config.admobUnits[key.substr(banner.size())] = {true, value};
  } else if (key.rfind(interstitial, 0) == 0 &&
             validPlacementName(key.substr(interstitial.size()))) {
    config.admobUnits[key.substr(interstitial.size())] = {false, value};
  } else if (key == "admob.child_directed") {
    ok = parseBool(value, config.admobFlags.childDirected);
  } else if (key == "admob.max_content_rating") {
    ok = parseRating(value, config.admobFlags.maxContentRating);
  } else if (key == "chartboost.app_id") {
    config.chartboostAppId = value;
  } else if (key == "chartboost.app_signature") {
    config.chartboostAppSignature = value;
  } else if (key == "chartboost.coppa") {
    ok = parseBool(value, config.chartboostFlags.childDirected);
  } else if (key == "unityads.game_id") {
    config.unityGameId = value;
  } else if (key == "unityads.child_directed") {
    ok = parseBool(value, config.unityFlags.childDirected);
  } else if (key == "review.min_launches") {
    ok = parseLaunches(value, config.reviewMinLaunches);
  } else {
    return "unknown key \"" + key + "\"";
  }
  return ok ? "" : "bad value \"" + value + "\" for " + key;
}

}  // namespace

AdConfig::AdConfig()
    : admobAppId("ca-app-pub-0000000000000000~0000000000"),
      admobUnits{{"home", {true, "ca-app-pub-0000000000000000/0000000001"}},
                 {"next_level", {false, "ca-app-pub-0000000000000000/0000000002"}}},
      chartboostAppId("000000000000000000000000"),
      chartboostAppSignature("0000000000000000000000000000000000000000"),
      chartboostFlags{true, ContentRating::MA},
      unityGameId("0000000"),
      unityFlags{true, ContentRating::MA} {}

bool AdConfig::parse(const std::string& text, AdConfig& out, std::string& error) {
  AdConfig config;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // The first '=' separates, so a value may hold more of them: "a = b=c" splits into key "a" and
    // value "b=c".
    size_t eq = line.find('=');
    std::string why;
    if (eq == std::string::npos) {
      why = "no '=' in \"" + line + "\"";
    } else {
      std::string key = trim(line.substr(0, eq));
      std::string value = trim(line.substr(eq + 1));
      if (key.empty() || value.empty())
        why = "empty key or value";
      else
        why = apply(config, key, value);
    }
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  out = std::move(config);
  return true;
}

AdConfig AdConfig::fromText(const std::string& text, const std::string& source) {
  AdConfig config;
  std::string error;
  // A failed parse() has not written to config, so it still holds the defaults that are returned
  // below.
  if (!parse(text, config, error))
    engine::warn("%s is damaged (%s); using the default ad settings", source.c_str(),
                 error.c_str());
  return config;
}

AdConfig AdConfig::load() {
  std::string text;
  if (!engine::FileUtils::getInstance().getContents(kFileName, text)) return AdConfig();
  return fromText(text, kFileName);
}

// The reference points into this AdConfig, so a caller that needs the flags for longer has to copy
// them, as AdRuntime::request() does.
const AudienceFlags& AdConfig::flagsFor(Network network) const {
  switch (network) {
    case Network::AdMob:
      return admobFlags;
    case Network::Chartboost:
      return chartboostFlags;
    case Network::UnityAds:
      break;
  }
  return unityFlags;
}

const AdMobUnit* AdConfig::admobUnit(const std::string& placement) const {
  auto it = admobUnits.find(placement);
  return it == admobUnits.end() ? nullptr : &it->second;
}

}  // namespace ads
