// Sound through the browser's Web Audio: the pack's MP3 and WAV files are decoded by the
// browser (once each, ahead of use) and played as buffer sources: one music track, looping or
// not, and any number of effects with their own pitch, pan and gain.
#pragma once

#include <string>

#include "engine/platform/AudioEngine.h"

namespace engine {

class WebAudioEngine : public AudioEngine {
 public:
  // Starts decoding every sound in `folder` (relative to the data root).
  void warm(const std::string& folder);
  // Holds every sound while the page is hidden, and lets it go on when it is shown again.
  void setSuspended(bool suspended);

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  // Effects sounding now (an effect whose sound is still being decoded does not count).
  int playingEffects() const;

 private:
  unsigned nextId_ = 1;
};

}  // namespace engine
