/*
 * Connects the player's answers to a shown ad, prompt or gate with the runtime behind them.
 * Network state is read and changed through jobs on the worker, while the prompt and the gate are
 * used directly on the calling thread. Ad clicks and rating answers are raised as events, so the
 * listener hears them from AdRuntime::frame() and not inside the call.
 */
#include "ads/AdPlugins.h"

#include "ads/AdRuntime.h"

namespace ads {

void AdPlugins::addObserver(PluginObserver* observer) { AdRuntime::get().addObserver(observer); }

void AdPlugins::removeObserver(PluginObserver* observer) {
  AdRuntime::get().removeObserver(observer);
}

Presentation AdPlugins::presentation() {
  AdRuntime& rt = AdRuntime::get();
  // Both values are read in one job, so no other job on the worker can fall between them.
  Presentation shown = rt.query([](SimulatedNetworks& n) {
    Presentation p;
    p.banners = n.admob.visibleBanners();
    p.fullScreen = n.context.slot.shown();
    return p;
  });
  shown.reviewPromptShowing = rt.review().isShowing();
  shown.gate = rt.gate().question();
  return shown;
}

void AdPlugins::closeFullScreenAd() {
  AdRuntime::get().onWorker([](SimulatedNetworks& n) { n.context.slot.close(); });
}

void AdPlugins::setFullScreenAutoClose(bool autoClose) {
  AdRuntime::get().onWorker(
      [autoClose](SimulatedNetworks& n) { n.context.slot.setAutoClose(autoClose); });
}

bool AdPlugins::answerReviewPrompt(ReviewAnswer answer) {
  AdRuntime& rt = AdRuntime::get();
  if (!rt.review().isShowing()) return false;
  // Only passing the gate leads to deliverReviewAnswer(); the other callback dismisses the prompt,
  // and onRate() is not raised from there.
  if (answer == ReviewAnswer::Rate)
    return rt.gate().ask(
        GateFor::Rate, [&rt] { deliverReviewAnswer(rt, ReviewAnswer::Rate); },
        [&rt] { rt.review().dismiss(); });
  deliverReviewAnswer(rt, answer);
  return true;
}

bool AdPlugins::clickFullScreenAd() {
  AdRuntime& rt = AdRuntime::get();
  std::optional<ShownAd> ad = rt.query([](SimulatedNetworks& n) { return n.context.slot.shown(); });
  if (!ad) return false;
  // The network and placement are copied now because the ad may be gone by the time the gate is
  // answered.
  return rt.gate().ask(GateFor::AdClick, [&rt, network = ad->network, name = ad->placement] {
    rt.raise([network, name](AdRuntime& runtime) {
      switch (network) {
        case Network::AdMob:
          if (auto l = runtime.listeners().admob) l->adViewWillLeaveApplication(name);
          return;
        case Network::Chartboost:
          if (auto l = runtime.listeners().chartboost) l->onChartboostClick(name);
          return;
        case Network::UnityAds:
          if (auto l = runtime.listeners().unityAds) l->unityAdsDidClick(name);
          return;
      }
    });
  });
}

bool AdPlugins::typeGateDigit(int digit) { return AdRuntime::get().gate().type(digit); }

bool AdPlugins::cancelGate() { return AdRuntime::get().gate().cancel(); }

void AdPlugins::deliverReviewAnswer(AdRuntime& rt, ReviewAnswer answer) {
  // An answer the prompt does not accept stops here, so the listener is not told of it.
  if (!rt.review().answer(answer)) return;
  rt.raise([answer](AdRuntime& runtime) {
    auto l = runtime.listeners().review;
    if (!l) return;
    switch (answer) {
      case ReviewAnswer::Rate:
        return l->onRate();
      case ReviewAnswer::RemindLater:
        return l->onRemindLater();
      case ReviewAnswer::Decline:
        return l->onDeclineToRate();
    }
  });
}

std::vector<NetworkRequest> AdPlugins::receivedRequests() {
  // The list is copied on the worker, so the caller can read its copy while the networks go on
  // adding requests.
  return AdRuntime::get().query([](SimulatedNetworks& n) { return n.context.requests; });
}

std::thread::id AdPlugins::workerThreadId() { return AdRuntime::get().workerThreadId(); }

void AdPlugins::resetForTests() { AdRuntime::get().reset(); }

}  // namespace ads
