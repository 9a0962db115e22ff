/*
 * Forwards the game's static calls to the shared AdRuntime. Starting, caching and showing go out
 * as requests whose lambda calls the simulated network with the flags it is handed, and they
 * return no outcome; hasCached asks and returns the answer.
 */
#include "ads/Chartboost.h"

#include "ads/AdRuntime.h"

namespace ads {

void Chartboost::init(const std::string& config) {
  AdRuntime& rt = AdRuntime::get();
  // The text is handed over before the init request goes out; without one the current
  // configuration stays.
  if (!config.empty()) rt.useConfigText(config);
  rt.request(Network::Chartboost, AdOp::Init, "",
             [](SimulatedNetworks& n, AudienceFlags f) { n.chartboost.init(f); });
}

void Chartboost::cache(const std::string& location) {
  // The lambda keeps its own copy of the location, so it does not depend on the caller's string.
  AdRuntime::get().request(
      Network::Chartboost, AdOp::Load, location,
      [location](SimulatedNetworks& n, AudienceFlags f) { n.chartboost.cache(location, f); });
}

void Chartboost::show(const std::string& location) {
  AdRuntime::get().request(
      Network::Chartboost, AdOp::Show, location,
      [location](SimulatedNetworks& n, AudienceFlags f) { n.chartboost.show(location, f); });
}

bool Chartboost::hasCached(const std::string& location) {
  return AdRuntime::get().ask(
      [location](SimulatedNetworks& n) { return n.chartboost.hasCached(location); });
}

void Chartboost::setListener(std::unique_ptr<ChartboostListenerInterface> listener) {
  AdRuntime::get().listeners().chartboost = std::move(listener);
}

}  // namespace ads
