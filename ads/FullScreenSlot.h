// The one place on screen for an interstitial or a video: the networks share it, so a second
// full-screen ad never covers the first. Lives on the worker.
#pragma once

#include <functional>
#include <optional>

#include "ads/AdTypes.h"

namespace ads {

class FullScreenSlot {
 public:
  bool busy() const { return shown_.has_value(); }
  const std::optional<ShownAd>& shown() const { return shown_; }
  // Puts `ad` on screen; `onClose` runs when it goes away.
  void present(ShownAd ad, std::function<void()> onClose);
  void close();
  // Headless runs let the ad close itself; the desktop waits for the player.
  void setAutoClose(bool autoClose) { autoClose_ = autoClose; }
  void advanceFrame();
  void reset();

 private:
  std::optional<ShownAd> shown_;
  std::function<void()> onClose_;
  int framesShown_ = 0;
  bool autoClose_ = true;
};

}  // namespace ads
