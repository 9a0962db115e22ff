// Writes every call of the game into the ad and rating plug-ins into the trace.
#pragma once

#include "ads/PluginObserver.h"
#include "runner/Trace.h"

namespace runner {

class AdTrace : public ads::PluginObserver {
 public:
  explicit AdTrace(Trace& trace);
  ~AdTrace() override;
  AdTrace(const AdTrace&) = delete;
  AdTrace& operator=(const AdTrace&) = delete;

  void adCalled(const ads::AdCall& call) override;
  void reviewCalled(const ads::ReviewCall& call) override;
  void gateAnswered(const ads::GateCall& call) override;

 private:
  Trace& trace_;
};

}  // namespace runner
