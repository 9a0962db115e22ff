#include "ads/UnityAds.h"

#include "ads/AdRuntime.h"

namespace ads {
namespace {

AudienceFlags announce(AdOp op, const std::string& placement) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  AudienceFlags flags = rt.config().unityFlags;
  rt.notify(AdCall{Network::UnityAds, op, placement, flags});
  return flags;
}

}  // namespace

void UnityAds::init() {
  AudienceFlags flags = announce(AdOp::Init, "");
  AdRuntime::get().onWorker([flags](SimulatedNetworks& n) { n.unityAds.init(flags); });
}

bool UnityAds::isReady(const std::string& placement) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  return rt.query([placement](SimulatedNetworks& n) { return n.unityAds.isReady(placement); });
}

void UnityAds::show(const std::string& placement) {
  AudienceFlags flags = announce(AdOp::Show, placement);
  AdRuntime::get().onWorker(
      [placement, flags](SimulatedNetworks& n) { n.unityAds.show(placement, flags); });
}

void UnityAds::setListener(std::unique_ptr<UnityAdsListenerInterface> listener) {
  AdRuntime::get().listeners().unityAds = std::move(listener);
}

}  // namespace ads
