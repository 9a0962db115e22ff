#include "ads/Chartboost.h"

#include "ads/AdRuntime.h"

namespace ads {
namespace {

AudienceFlags announce(AdOp op, const std::string& location) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  AudienceFlags flags = rt.config().chartboostFlags;
  rt.notify(AdCall{Network::Chartboost, op, location, flags});
  return flags;
}

}  // namespace

void Chartboost::init(const std::string& config) {
  if (!config.empty()) AdRuntime::get().useConfigText(config);
  AudienceFlags flags = announce(AdOp::Init, "");
  AdRuntime::get().onWorker([flags](SimulatedNetworks& n) { n.chartboost.init(flags); });
}

void Chartboost::cache(const std::string& location) {
  AudienceFlags flags = announce(AdOp::Load, location);
  AdRuntime::get().onWorker(
      [location, flags](SimulatedNetworks& n) { n.chartboost.cache(location, flags); });
}

void Chartboost::show(const std::string& location) {
  AudienceFlags flags = announce(AdOp::Show, location);
  AdRuntime::get().onWorker(
      [location, flags](SimulatedNetworks& n) { n.chartboost.show(location, flags); });
}

bool Chartboost::hasCached(const std::string& location) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  return rt.query([location](SimulatedNetworks& n) { return n.chartboost.hasCached(location); });
}

void Chartboost::setListener(std::unique_ptr<ChartboostListenerInterface> listener) {
  AdRuntime::get().listeners().chartboost = std::move(listener);
}

}  // namespace ads
