/*
 * Drives one placement through waiting, ready and showing with a state and a frame countdown. init
 * starts the countdown, advanceFrame ends it, and show hands the video to the full-screen slot
 * with a callback that starts the next one. News for the game goes out as closures on the shared
 * event queue, which look up the listener only when they run.
 */
#include "ads/SimulatedUnityAds.h"

#include "ads/AdRuntime.h"
#include "ads/SimulationTiming.h"

namespace ads {

void SimulatedUnityAds::init(const AudienceFlags& flags) {
  context_.record(Network::UnityAds, AdOp::Init, "", flags);
  // A repeated init is still recorded, but it neither restarts the countdown nor raises a state
  // change.
  if (initialized_) return;
  initialized_ = true;
  // Queued before the assignment below, because the event carries the old state as well as the
  // new.
  raiseStateChange(state_, UnityAdsPlacementState::Waiting);
  state_ = UnityAdsPlacementState::Waiting;
  framesUntilReady_ = kUnityFirstReadyFrames;
}

bool SimulatedUnityAds::isReady(const std::string& placement) const {
  return placement.empty() && state_ == UnityAdsPlacementState::Ready;
}

void SimulatedUnityAds::show(const std::string& placement, const AudienceFlags& flags) {
  context_.record(Network::UnityAds, AdOp::Show, placement, flags);
  if (!initialized_) return raiseError(UnityAdsError::NotInitialized, "not initialized");
  if (!placement.empty())
    return raiseError(UnityAdsError::InvalidArgument, "no placement \"" + placement + "\"");
  // The slot sits in the shared context, so another ad may hold it; the placement then stays Ready
  // for a later try.
  if (!isReady(placement) || context_.slot.busy())
    return raiseError(UnityAdsError::ShowError, "placement not ready");
  raiseStateChange(state_, UnityAdsPlacementState::Waiting);
  state_ = UnityAdsPlacementState::Waiting;
  context_.slot.present(context_.inventory.serve(Network::UnityAds, placement, flags),
                        [this, placement] {
                          context_.events.push([placement](AdRuntime& rt) {
                            if (auto l = rt.listeners().unityAds)
                              l->unityAdsDidFinish(placement, UnityAdsFinishState::Completed);
                          });
                          // Until this runs the countdown is 0, so advanceFrame cannot make the
                          // placement ready while its video is up.
                          framesUntilReady_ = kUnityReloadFrames;
                        });
  context_.events.push([placement](AdRuntime& rt) {
    if (auto l = rt.listeners().unityAds) l->unityAdsDidStart(placement);
  });
}

void SimulatedUnityAds::advanceFrame() {
  // From 90, the first 89 calls return here and the 90th reaches 0 and goes on; after that the
  // first test returns, so each load raises Ready once.
  if (framesUntilReady_ == 0 || --framesUntilReady_ > 0) return;
  raiseStateChange(state_, UnityAdsPlacementState::Ready);
  state_ = UnityAdsPlacementState::Ready;
  context_.events.push([](AdRuntime& rt) {
    if (auto l = rt.listeners().unityAds) l->unityAdsReady("");
  });
}

void SimulatedUnityAds::raiseError(UnityAdsError error, const std::string& message) {
  context_.events.push([error, message](AdRuntime& rt) {
    if (auto l = rt.listeners().unityAds) l->unityAdsDidError(error, message);
  });
}

void SimulatedUnityAds::raiseStateChange(UnityAdsPlacementState from, UnityAdsPlacementState to) {
  context_.events.push([from, to](AdRuntime& rt) {
    if (auto l = rt.listeners().unityAds) l->unityAdsPlacementStateChanged("", from, to);
  });
}

void SimulatedUnityAds::reset() {
  initialized_ = false;
  state_ = UnityAdsPlacementState::NotAvailable;
  framesUntilReady_ = 0;
}

}  // namespace ads
