// The rating prompt's own rules for asking by itself: from the configured launch on (the third by
// default), at most once a launch, and never again once the player has rated or declined. Asked
// with force, it always comes up. Its state lives in its own small file in the writable folder.
// Main thread only.
#pragma once

#include <string>

#include "ads/AdTypes.h"
#include "engine/platform/UserDefault.h"

namespace ads {

class ReviewPrompt {
 public:
  static constexpr const char* kFileName = "review_prompt.txt";

  // Starts a launch: reads the state from the writable folder and counts the launch.
  void init(int minLaunches);
  // Whether the prompt comes up for this request. One already up stays up and counts as shown
  // only for a forced request.
  bool request(bool forced);
  bool isShowing() const { return showing_; }
  // Closes the prompt with the player's answer; false when it was not up.
  bool answer(ReviewAnswer answer);
  // Closes the prompt with no answer (the player turned back at the grown-up gate): it may ask
  // again on a later launch. False when it was not up.
  bool dismiss();
  void reset();

 private:
  engine::UserDefault store_;
  bool initialized_ = false;
  bool showing_ = false;
  bool shownThisLaunch_ = false;
  int minLaunches_ = 3;
};

}  // namespace ads
