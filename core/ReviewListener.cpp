/*
 * Takes the rating prompt's callbacks. Only onRate changes anything, by setting the reviewed flag;
 * the other answers just leave a log line.
 */
#include "core/ReviewListener.h"

#include "core/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

void ReviewListener::onDisplayAlert() { engine::logLine("Entered in onDisplayAlert"); }

void ReviewListener::onDeclineToRate() { engine::logLine("Entered in onDeclineToRate"); }

void ReviewListener::onRate() {
  engine::logLine("Entered in onRate");
  engine::UserDefault& settings = engine::UserDefault::getInstance();
  settings.setBoolForKey(settings_keys::kHasAppBeenReviewed, true);
  // Reads the flag back from the store, so the log shows what is held there.
  engine::log("Value of _kHasAppBeenReviewed%d : SessionManager",
              settings.getBoolForKey(settings_keys::kHasAppBeenReviewed) ? 1 : 0);
}

void ReviewListener::onRemindLater() { engine::logLine("Entered in onRemindLater"); }
