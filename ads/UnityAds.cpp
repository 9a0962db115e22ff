/*
 * Forwards the game's calls to the simulated network through AdRuntime: init and show go as
 * requests that receive the audience flags, isReady asks for an answer, and the listener is kept
 * by the runtime.
 */
#include "ads/UnityAds.h"

#include "ads/AdRuntime.h"

namespace ads {

void UnityAds::init() {
  AdRuntime::get().request(Network::UnityAds, AdOp::Init, "",
                           [](SimulatedNetworks& n, AudienceFlags f) { n.unityAds.init(f); });
}

bool UnityAds::isReady(const std::string& placement) {
  return AdRuntime::get().ask(
      [placement](SimulatedNetworks& n) { return n.unityAds.isReady(placement); });
}

void UnityAds::show(const std::string& placement) {
  // The placement is captured by value, so the closure does not depend on the caller's string.
  AdRuntime::get().request(
      Network::UnityAds, AdOp::Show, placement,
      [placement](SimulatedNetworks& n, AudienceFlags f) { n.unityAds.show(placement, f); });
}

void UnityAds::setListener(std::unique_ptr<UnityAdsListenerInterface> listener) {
  AdRuntime::get().listeners().unityAds = std::move(listener);
}

}  // namespace ads
