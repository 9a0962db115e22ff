#include "ads/AdMob.h"

#include "ads/AdRuntime.h"

namespace ads {
namespace {

// Tells the observers of the call; returns the audience flags the request carries.
AudienceFlags announce(AdOp op, const std::string& name) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  AudienceFlags flags = rt.config().admobFlags;
  rt.notify(AdCall{Network::AdMob, op, name, flags});
  return flags;
}

}  // namespace

void AdMob::init() {
  AudienceFlags flags = announce(AdOp::Init, "");
  AdRuntime::get().onWorker([units = AdRuntime::get().config().admobUnits,
                             flags](SimulatedNetworks& n) { n.admob.init(units, flags); });
}

void AdMob::cache(const std::string& name) {
  AudienceFlags flags = announce(AdOp::Load, name);
  AdRuntime::get().onWorker([name, flags](SimulatedNetworks& n) { n.admob.cache(name, flags); });
}

void AdMob::show(const std::string& name) {
  AudienceFlags flags = announce(AdOp::Show, name);
  AdRuntime::get().onWorker([name, flags](SimulatedNetworks& n) { n.admob.show(name, flags); });
}

void AdMob::hide(const std::string& name) {
  AudienceFlags flags = announce(AdOp::Hide, name);
  AdRuntime::get().onWorker([name, flags](SimulatedNetworks& n) { n.admob.hide(name, flags); });
}

bool AdMob::isAvailable(const std::string& name) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  return rt.query([name](SimulatedNetworks& n) { return n.admob.isAvailable(name); });
}

void AdMob::setListener(std::unique_ptr<AdMobListenerInterface> listener) {
  AdRuntime::get().listeners().admob = std::move(listener);
}

}  // namespace ads
