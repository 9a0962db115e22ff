// Chartboost: full-screen ads by location; the game uses the default one. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "ads/ChartboostListenerInterface.h"

namespace ads {

class Chartboost {
 public:
  static constexpr const char* kDefaultLocation = "Default";

  // Starts the network; `config` in the form of "ads.conf" takes its place when given.
  static void init(const std::string& config = "");
  static void cache(const std::string& location);
  // Shows a cached location, once the listener agrees; an uncached one shows nothing.
  static void show(const std::string& location);
  static bool hasCached(const std::string& location);
  // Replaces (and destroys) the listener installed before.
  static void setListener(std::unique_ptr<ChartboostListenerInterface> listener);
};

}  // namespace ads
