// All music and sound effects of the game. The player's two mute choices live in the settings
// store and are read at every call, so a change counts from the next call on.
#pragma once

#include <string>

class Music {
 public:
  Music() = delete;

  // The in-game track, looping from its start, unless music is muted.
  static void playBackgrongInGameMusic();
  // Stops the track unless music is muted (then nothing plays that could be stopped).
  static void stopBackgrongInGameMusic();
  // Stops the track whatever the mute choice: used when the player turns music off.
  static void stopBackgroundMusic();
  // One effect, once, unless effects are muted. `file` is named with its folder ("Sounds/...").
  static void playSound(const std::string& file);
  static void playClickSound();
  // Stops every effect whatever the mute choice; the music goes on.
  static void stopAllSoundEffects();
};
