// The in-app rating prompt. A forced request always brings it up; otherwise its own rules decide
// (see ReviewPrompt). The player's answer comes to the listener. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "ads/ReviewListenerInterface.h"

namespace ads {

class Review {
 public:
  // Starts the prompt for this launch; `config` in the form of "ads.conf" takes its place when
  // given.
  static void init(const std::string& config = "");
  static void show(bool force);
  // Replaces (and destroys) the listener installed before.
  static void setListener(std::unique_ptr<ReviewListenerInterface> listener);
};

}  // namespace ads
