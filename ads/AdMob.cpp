/*
 * Forwards the game's AdMob calls to AdRuntime as jobs for the worker; isAvailable() is the one
 * that waits for an answer, and setListener() stores its pointer directly.
 */
#include "ads/AdMob.h"

#include "ads/AdRuntime.h"

namespace ads {

void AdMob::init() {
  AdRuntime& rt = AdRuntime::get();
  // The job runs later on the worker thread, so it carries its own copy of the units instead of
  // reading the main thread's config there.
  rt.request(Network::AdMob, AdOp::Init, "",
             [units = rt.config().admobUnits](SimulatedNetworks& n, AudienceFlags flags) {
               n.admob.init(units, flags);
             });
}

void AdMob::cache(const std::string& name) {
  AdRuntime::get().request(
      Network::AdMob, AdOp::Load, name,
      [name](SimulatedNetworks& n, AudienceFlags f) { n.admob.cache(name, f); });
}

void AdMob::show(const std::string& name) {
  AdRuntime::get().request(
      Network::AdMob, AdOp::Show, name,
      [name](SimulatedNetworks& n, AudienceFlags f) { n.admob.show(name, f); });
}

void AdMob::hide(const std::string& name) {
  AdRuntime::get().request(
      Network::AdMob, AdOp::Hide, name,
      [name](SimulatedNetworks& n, AudienceFlags f) { n.admob.hide(name, f); });
}

bool AdMob::isAvailable(const std::string& name) {
  return AdRuntime::get().ask([name](SimulatedNetworks& n) { return n.admob.isAvailable(name); });
}

// AdPlugins::clickFullScreenAd() copies the stored pointer before calling through it, so a
// listener that replaces itself in that callback lives until it returns.
void AdMob::setListener(std::unique_ptr<AdMobListenerInterface> listener) {
  AdRuntime::get().listeners().admob = std::move(listener);
}

}  // namespace ads
