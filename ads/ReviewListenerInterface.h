// What the rating prompt tells the game. Delivered on the main thread.
#pragma once

namespace ads {

class ReviewListenerInterface {
 public:
  virtual ~ReviewListenerInterface() = default;
  virtual void onDisplayAlert() = 0;
  virtual void onDeclineToRate() = 0;
  virtual void onRate() = 0;
  virtual void onRemindLater() = 0;
};

}  // namespace ads
