#include "ads/AdPlugins.h"

#include "ads/AdRuntime.h"

namespace ads {

void AdPlugins::addObserver(PluginObserver* observer) { AdRuntime::get().addObserver(observer); }

void AdPlugins::removeObserver(PluginObserver* observer) {
  AdRuntime::get().removeObserver(observer);
}

Presentation AdPlugins::presentation() {
  AdRuntime& rt = AdRuntime::get();
  Presentation shown = rt.query([](SimulatedNetworks& n) {
    Presentation p;
    p.banners = n.admob.visibleBanners();
    p.fullScreen = n.context.slot.shown();
    return p;
  });
  shown.reviewPromptShowing = rt.review().isShowing();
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
  if (!rt.review().answer(answer)) return false;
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
  return true;
}

std::vector<NetworkRequest> AdPlugins::receivedRequests() {
  return AdRuntime::get().query([](SimulatedNetworks& n) { return n.context.requests; });
}

std::thread::id AdPlugins::workerThreadId() { return AdRuntime::get().workerThreadId(); }

void AdPlugins::resetForTests() { AdRuntime::get().reset(); }

}  // namespace ads
