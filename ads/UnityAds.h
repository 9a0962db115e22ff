// Unity Ads: videos by placement; the game uses the default placement, the empty name. Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "ads/UnityAdsListenerInterface.h"

namespace ads {

class UnityAds {
 public:
  static constexpr const char* kDefaultPlacement = "";

  // Starts the network; the default placement becomes ready a little later.
  static void init();
  static bool isReady(const std::string& placement = kDefaultPlacement);
  // Shows a ready placement; otherwise the listener hears an error and nothing shows.
  static void show(const std::string& placement = kDefaultPlacement);
  // Replaces (and destroys) the listener installed before.
  static void setListener(std::unique_ptr<UnityAdsListenerInterface> listener);
};

}  // namespace ads
