// Passes every call on to the real audio engine and tells the trace what really started.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AudioEngine.h"

namespace runner {

// Owns the wrapped engine, which must not be null because the forwarding methods use it unchecked.
class TraceAudioEngine : public engine::AudioEngine {
 public:
  // Each callback may be left empty, as it is tested before use.
  struct Listener {
    // Called only after the wrapped engine returned a non-zero id.
    std::function<void(const std::string& file)> effectStarted;
    std::function<void()> effectsStopped;
    std::function<void(const std::string& file, bool loop)> musicStarted;
    std::function<void()> musicStopped;
  };

  TraceAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Listener listener);

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  // The reference is valid only as long as this object lives, and calls made through it bypass the
  // listener.
  engine::AudioEngine& inner() { return *inner_; }

 private:
  std::unique_ptr<engine::AudioEngine> inner_;
  Listener listener_;
};

}  // namespace runner
