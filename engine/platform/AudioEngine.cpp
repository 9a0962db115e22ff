#include "engine/platform/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudioEngine>();
  return engine;
}
}  // namespace

AudioEngine& AudioEngine::getInstance() { return *slot(); }

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
  slot() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

bool findSoundFile(const std::string& file, std::string& fullPath) {
  // Overwritten in either case: the path is empty when the file is missing.
  fullPath = FileUtils::getInstance().fullPathForFilename(file);
  if (!fullPath.empty()) return true;
  warn("missing file: %s", file.c_str());
  return false;
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path;
  // A missing file leaves the current music and the call list as they were.
  if (!findSoundFile(file, path)) return;
  music_ = file;
  calls_.push_back({Call::Op::PlayMusic, file, loop});
}

void RecordingAudioEngine::stopBackgroundMusic() {
  music_.clear();
  calls_.push_back({Call::Op::StopMusic, "", false});
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
  std::string path;
  if (!findSoundFile(file, path)) return 0;
  calls_.push_back({Call::Op::PlayEffect, file, loop});
  // Ids start at 1, which keeps 0 free to mean that nothing plays; a failed lookup uses none up.
  return nextId_++;
}

void RecordingAudioEngine::stopEffect(unsigned) {
  // The id is not kept, so the list shows that an effect was stopped but not which.
  calls_.push_back({Call::Op::StopEffect, "", false});
}

void RecordingAudioEngine::stopAllEffects() {
  calls_.push_back({Call::Op::StopAllEffects, "", false});
}

}  // namespace engine
