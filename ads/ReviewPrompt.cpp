/*
 * Decides whether the prompt comes up from stored facts (launch count, rated, declined) and flags
 * that last for one launch. Nothing is granted until init has run.
 */
#include "ads/ReviewPrompt.h"

#include "engine/platform/FileUtils.h"

namespace ads {
namespace {
constexpr const char* kLaunches = "launches";
constexpr const char* kRated = "rated";
constexpr const char* kDeclined = "declined";
}  // namespace

void ReviewPrompt::init(int minLaunches) {
  store_.setFilePath(engine::FileUtils::getInstance().getWritablePath() + kFileName);
  // The file path must be set before this first read. A stored 2 becomes 3 here, so a minimum of 3
  // is met in this same launch.
  store_.setIntegerForKey(kLaunches, store_.getIntegerForKey(kLaunches) + 1);
  minLaunches_ = minLaunches;
  initialized_ = true;
  showing_ = false;
  shownThisLaunch_ = false;
}

bool ReviewPrompt::request(bool forced) {
  if (!initialized_) return false;
  if (showing_) return forced;
  bool allowed = forced || (store_.getIntegerForKey(kLaunches) >= minLaunches_ &&
                            !store_.getBoolForKey(kRated) && !store_.getBoolForKey(kDeclined) &&
                            !shownThisLaunch_);
  if (!allowed) return false;
  showing_ = true;
  // Set for forced requests too, so a forced prompt uses up the launch's unforced turn.
  shownThisLaunch_ = true;
  return true;
}

bool ReviewPrompt::answer(ReviewAnswer answer) {
  if (!showing_) return false;
  showing_ = false;
  // RemindLater stores nothing, so a later launch may ask again.
  if (answer == ReviewAnswer::Rate) store_.setBoolForKey(kRated, true);
  if (answer == ReviewAnswer::Decline) store_.setBoolForKey(kDeclined, true);
  return true;
}

bool ReviewPrompt::dismiss() {
  if (!showing_) return false;
  showing_ = false;
  return true;
}

// Leaves the stored answers and launch count alone.
void ReviewPrompt::reset() {
  initialized_ = false;
  showing_ = false;
  shownThisLaunch_ = false;
  minLaunches_ = 3;
}

}  // namespace ads
