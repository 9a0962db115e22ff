// Sound through SDL2_mixer: one music track (looping or not) and one-shot effects, each on a free
// mixing channel (more channels are opened when all are busy). ".mp3" and ".wav" files.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

namespace engine {

class SdlAudioEngine : public AudioEngine {
 public:
  // An open audio device (SDL_AUDIODRIVER=dummy gives one with no sound card), or null.
  static std::unique_ptr<SdlAudioEngine> create();
  ~SdlAudioEngine() override;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  // Effects sounding now.
  int playingEffects() const;

 private:
  SdlAudioEngine() = default;
  Mix_Chunk* chunk(const std::string& path);

  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  // The effect id that last started on each channel.
  std::vector<unsigned> channelIds_;
  unsigned nextId_ = 1;
};

}  // namespace engine
