// Sound: one looping (or not) background track and any number of one-shot effects. The back end
// installs its implementation; until then a recording one is used, which plays nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& getInstance();
  // Takes over the process's audio; the previous engine is destroyed.
  static void setInstance(std::unique_ptr<AudioEngine> engine);

  virtual ~AudioEngine() = default;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // Returns an id for stopEffect, 0 when nothing plays (missing file).
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
};

// Keeps a list of what it was asked to play; used headless and by tests.
class RecordingAudioEngine : public AudioEngine {
 public:
  struct Call {
    enum class Op { PlayMusic, StopMusic, PlayEffect, StopEffect, StopAllEffects };
    Op op;
    std::string file;
    bool loop = false;
  };

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return !music_.empty(); }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  const std::vector<Call>& calls() const { return calls_; }
  const std::string& currentMusic() const { return music_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  std::string music_;
  unsigned nextId_ = 1;
};

// Whether a sound file can be found; logs "missing file: NAME" when it cannot.
bool findSoundFile(const std::string& file, std::string& fullPath);

}  // namespace engine
