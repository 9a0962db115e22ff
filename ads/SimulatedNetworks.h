// The three simulated ad networks and what they share. Touched only on the worker.
#pragma once

#include "ads/NetworkContext.h"
#include "ads/SimulatedAdMob.h"
#include "ads/SimulatedChartboost.h"
#include "ads/SimulatedUnityAds.h"

namespace ads {

class SimulatedNetworks {
 public:
  explicit SimulatedNetworks(EventQueue& events)
      : context(events), admob(context), chartboost(context), unityAds(context) {}

  // One frame of the networks' time.
  void advanceFrame() {
    ++context.frame;
    admob.advanceFrame();
    chartboost.advanceFrame();
    unityAds.advanceFrame();
    context.slot.advanceFrame();
  }
  void reset() {
    admob.reset();
    chartboost.reset();
    unityAds.reset();
    context.slot.reset();
    context.inventory.reset();
    context.requests.clear();
  }

  NetworkContext context;
  SimulatedAdMob admob;
  SimulatedChartboost chartboost;
  SimulatedUnityAds unityAds;
};

}  // namespace ads
