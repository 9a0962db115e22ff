#include "ads/FullScreenSlot.h"

#include "ads/SimulationTiming.h"

namespace ads {

// Overwrites whatever is there without running its callback, so callers check busy() first.
void FullScreenSlot::present(ShownAd ad, std::function<void()> onClose) {
  shown_ = std::move(ad);
  onClose_ = std::move(onClose);
  framesShown_ = 0;
}

void FullScreenSlot::close() {
  if (!shown_) return;
  shown_.reset();
  // The slot is emptied and the callback moved out before it runs, so the callback may present
  // another ad without losing it.
  std::function<void()> onClose = std::move(onClose_);
  onClose_ = nullptr;
  if (onClose) onClose();
}

void FullScreenSlot::advanceFrame() {
  if (!shown_ || !autoClose_) return;
  if (++framesShown_ >= kFullScreenAutoCloseFrames) close();
}

void FullScreenSlot::reset() {
  shown_.reset();
  onClose_ = nullptr;
  framesShown_ = 0;
  autoClose_ = true;
}

}  // namespace ads
