// Chartboost as the game sees it, simulated on the worker: a location caches for a fixed number of
// frames; showing a cached one first asks the listener whether it should display, then covers the
// game until it is closed. A shown ad is used up.
#pragma once

#include <map>
#include <string>

#include "ads/NetworkContext.h"

namespace ads {

class SimulatedChartboost {
 public:
  explicit SimulatedChartboost(NetworkContext& context) : context_(context) {}

  void init(const AudienceFlags& flags);
  void cache(const std::string& location, const AudienceFlags& flags);
  void show(const std::string& location, const AudienceFlags& flags);
  bool hasCached(const std::string& location) const;
  // The listener's answer to whether a shown location should display.
  void displayDecision(const std::string& location, bool display);
  void advanceFrame();
  void reset();

 private:
  struct Location {
    bool cached = false;
    bool awaitingDecision = false;
    int framesLeft = 0;
    AudienceFlags flags;
  };

  NetworkContext& context_;
  bool initialized_ = false;
  std::map<std::string, Location> locations_;
};

}  // namespace ads
