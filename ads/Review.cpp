/*
 * Passes the game's calls to the runtime's ReviewPrompt, reports each to the observers and raises
 * the display event.
 */
#include "ads/Review.h"

#include "ads/AdRuntime.h"

namespace ads {

void Review::init(const std::string& config) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  // Applied before reviewMinLaunches is read below.
  if (!config.empty()) rt.useConfigText(config);
  rt.review().init(rt.config().reviewMinLaunches);
  rt.notify(ReviewCall{ReviewOp::Init, false, false});
}

void Review::show(bool force) {
  AdRuntime& rt = AdRuntime::get();
  rt.attach();
  // Read before the request, which returns true for a forced call even if the prompt is already
  // up. Comparing the two raises onDisplayAlert only when the prompt newly appears.
  bool wasShowing = rt.review().isShowing();
  bool displayed = rt.review().request(force);
  rt.notify(ReviewCall{ReviewOp::Show, force, displayed});
  if (displayed && !wasShowing) {
    rt.raise([](AdRuntime& runtime) {
      if (auto l = runtime.listeners().review) l->onDisplayAlert();
    });
  }
}

void Review::setListener(std::unique_ptr<ReviewListenerInterface> listener) {
  AdRuntime::get().listeners().review = std::move(listener);
}

}  // namespace ads
