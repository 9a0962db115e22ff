/*
 * Shows an ad only after a round trip between threads. A show marks the location and queues a
 * question; the main thread asks the listener and posts the answer back; displayDecision then
 * presents the ad or leaves the location cached. Closing the ad queues dismiss, then close.
 */
#include "ads/SimulatedChartboost.h"

#include "ads/AdRuntime.h"
#include "ads/SimulationTiming.h"

namespace ads {

void SimulatedChartboost::init(const AudienceFlags& flags) {
  context_.record(Network::Chartboost, AdOp::Init, "", flags);
  initialized_ = true;
}

void SimulatedChartboost::cache(const std::string& location, const AudienceFlags& flags) {
  context_.record(Network::Chartboost, AdOp::Load, location, flags);
  if (!initialized_ || locations_.count(location)) return;
  Location l;
  l.framesLeft = kChartboostCacheFrames;
  l.flags = flags;
  locations_[location] = l;
}

void SimulatedChartboost::show(const std::string& location, const AudienceFlags& flags) {
  context_.record(Network::Chartboost, AdOp::Show, location, flags);
  auto it = locations_.find(location);
  if (!initialized_ || it == locations_.end() || !it->second.cached ||
      it->second.awaitingDecision || context_.slot.busy())
    return;
  // Keeps a second show from queuing another question before the first is answered.
  it->second.awaitingDecision = true;
  context_.events.push([location](AdRuntime& rt) {
    auto listener = rt.listeners().chartboost;
    // With no listener installed the ad is displayed.
    bool display = !listener || listener->onChartboostShouldDisplay(location);
    // The answer travels back as a job because locations_ is used on the worker, while this lambda
    // runs on the main thread.
    rt.onWorker([location, display](SimulatedNetworks& networks) {
      networks.chartboost.displayDecision(location, display);
    });
  });
}

bool SimulatedChartboost::hasCached(const std::string& location) const {
  auto it = locations_.find(location);
  return it != locations_.end() && it->second.cached;
}

void SimulatedChartboost::displayDecision(const std::string& location, bool display) {
  auto it = locations_.find(location);
  // A reset may have emptied the map while the question was out; a late answer then finds nothing
  // waiting and is ignored.
  if (it == locations_.end() || !it->second.awaitingDecision) return;
  it->second.awaitingDecision = false;
  // The slot is checked again because another network may have filled it since the show. The
  // location stays cached either way.
  if (!display || context_.slot.busy()) return;
  ShownAd ad = context_.inventory.serve(Network::Chartboost, location, it->second.flags);
  // Comes after serve, which still needs the entry's flags. With the entry gone, the location must
  // be cached again before its next show.
  locations_.erase(it);
  context_.slot.present(ad, [this, location] {
    context_.events.push([location](AdRuntime& rt) {
      if (auto l = rt.listeners().chartboost) l->onChartboostDismiss(location);
    });
    context_.events.push([location](AdRuntime& rt) {
      if (auto l = rt.listeners().chartboost) l->onChartboostClose(location);
    });
  });
  context_.events.push([location](AdRuntime& rt) {
    if (auto l = rt.listeners().chartboost) l->onChartboostDisplay(location);
  });
}

void SimulatedChartboost::advanceFrame() {
  for (auto& [name, l] : locations_) {
    // A cached location no longer counts down, so onChartboostCached is raised once per load.
    if (l.cached || --l.framesLeft > 0) continue;
    l.cached = true;
    context_.events.push([location = name](AdRuntime& rt) {
      if (auto listener = rt.listeners().chartboost) listener->onChartboostCached(location);
    });
  }
}

void SimulatedChartboost::reset() {
  initialized_ = false;
  locations_.clear();
}

}  // namespace ads
