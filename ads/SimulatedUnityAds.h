// Unity Ads as the game sees it, simulated on the worker: its default placement (the empty name)
// becomes ready a fixed number of frames after init; a shown video covers the game until it is
// closed, then the placement waits again until the next video has loaded.
#pragma once

#include <string>

#include "ads/NetworkContext.h"
#include "ads/UnityAdsListenerInterface.h"

namespace ads {

class SimulatedUnityAds {
 public:
  explicit SimulatedUnityAds(NetworkContext& context) : context_(context) {}

  void init(const AudienceFlags& flags);
  bool isReady(const std::string& placement) const;
  void show(const std::string& placement, const AudienceFlags& flags);
  void advanceFrame();
  void reset();

 private:
  void raiseError(UnityAdsError error, const std::string& message);
  void raiseStateChange(UnityAdsPlacementState from, UnityAdsPlacementState to);

  NetworkContext& context_;
  bool initialized_ = false;
  UnityAdsPlacementState state_ = UnityAdsPlacementState::NotAvailable;
  int framesUntilReady_ = 0;  // 0: not loading
};

}  // namespace ads
