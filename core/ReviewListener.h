// Hears the rating prompt: logs every answer and remembers in the settings that the player rated.
#pragma once

#include "ads/ReviewListenerInterface.h"

class ReviewListener : public ads::ReviewListenerInterface {
 public:
  void onDisplayAlert() override;
  void onDeclineToRate() override;
  void onRate() override;
  void onRemindLater() override;
};
