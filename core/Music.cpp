/*
 * Puts the two mute flags between the game and the audio engine. The effects flag is checked only
 * when an effect starts, so one already playing is cut by stopAllSoundEffects alone.
 */
#include "core/Music.h"

#include "core/SettingsKeys.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {

// The default false means that music plays until a choice has been stored.
bool musicMuted() { return engine::UserDefault::getInstance().getBoolForKey(settings_keys::kIsMute, false); }

bool soundMuted() { return engine::UserDefault::getInstance().getBoolForKey(settings_keys::kIsSoundMute, false); }

}  // namespace

void Music::playBackgrongInGameMusic() {
  if (musicMuted()) return;
  engine::AudioEngine::getInstance().playBackgroundMusic("Sounds/MusicHm.mp3", true);
}

void Music::stopBackgrongInGameMusic() {
  if (musicMuted()) return;
  engine::AudioEngine::getInstance().stopBackgroundMusic();
}

// Has no mute check, because once the flag is set stopBackgrongInGameMusic returns early and would
// leave the track running.
void Music::stopBackgroundMusic() { engine::AudioEngine::getInstance().stopBackgroundMusic(); }

void Music::playSound(const std::string& file) {
  if (soundMuted()) return;
  engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Music::playClickSound() { playSound("Sounds/click.mp3"); }

void Music::stopAllSoundEffects() { engine::AudioEngine::getInstance().stopAllEffects(); }
