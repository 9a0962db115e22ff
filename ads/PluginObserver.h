// Hears every call the game makes into the ad and rating plug-ins, on the main thread, as it is
// made, and how the grown-up gate in front of their ways out of the game was answered. The
// runner writes its trace from these.
#pragma once

#include "ads/AdTypes.h"

namespace ads {

class PluginObserver {
 public:
  virtual ~PluginObserver() = default;
  virtual void adCalled(const AdCall& call) = 0;
  virtual void reviewCalled(const ReviewCall& call) = 0;
  // The grown-up gate was answered.
  virtual void gateAnswered(const GateCall&) {}
};

}  // namespace ads
