/*
 * Keeps one flag in the settings store; it is set here but never cleared, so marking twice is
 * harmless.
 */
#include "core/PlayHistory.h"

#include "core/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

bool isSecondTimePlay() {
  return engine::UserDefault::getInstance().getBoolForKey(settings_keys::kIsSecondTimePlay);
}

void markSecondTimePlay() {
  engine::UserDefault::getInstance().setBoolForKey(settings_keys::kIsSecondTimePlay, true);
}
