// AdMob: banner and interstitial placements by name ("home", "next_level"). Loads and shows are
// requests; their outcome comes to the listener. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "ads/AdMobListenerInterface.h"

namespace ads {

class AdMob {
 public:
  // Starts the network with the identifiers and audience flags of "ads.conf".
  static void init();
  // Loads the placement; a loaded one is kept until shown (interstitial) or for good (banner).
  static void cache(const std::string& name);
  // Shows a loaded placement; one that has not finished loading shows nothing.
  static void show(const std::string& name);
  static void hide(const std::string& name);
  static bool isAvailable(const std::string& name);
  // Replaces (and destroys) the listener installed before.
  static void setListener(std::unique_ptr<AdMobListenerInterface> listener);
};

}  // namespace ads
