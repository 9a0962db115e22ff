/*
 * Forwards calls to the wrapped engine first and then informs the listener, where a callback is
 * set. The query and the stopping of a single effect pass through without a report.
 */
#include "runner/TraceAudioEngine.h"

namespace runner {

TraceAudioEngine::TraceAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Listener listener)
    : inner_(std::move(inner)), listener_(std::move(listener)) {}

void TraceAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path;
  // A file that cannot be found reaches neither the wrapped engine nor the listener, so the trace
  // shows no start for it.
  if (!engine::findSoundFile(file, path)) return;
  inner_->playBackgroundMusic(file, loop);
  if (listener_.musicStarted) listener_.musicStarted(file, loop);
}

void TraceAudioEngine::stopBackgroundMusic() {
  inner_->stopBackgroundMusic();
  if (listener_.musicStopped) listener_.musicStopped();
}

bool TraceAudioEngine::isBackgroundMusicPlaying() const {
  return inner_->isBackgroundMusicPlaying();
}

unsigned TraceAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                      float gain) {
  unsigned id = inner_->playEffect(file, loop, pitch, pan, gain);
  // An id of 0 counts as not started and is returned without a report.
  if (id != 0 && listener_.effectStarted) listener_.effectStarted(file);
  return id;
}

void TraceAudioEngine::stopEffect(unsigned id) { inner_->stopEffect(id); }

void TraceAudioEngine::stopAllEffects() {
  inner_->stopAllEffects();
  if (listener_.effectsStopped) listener_.effectsStopped();
}

}  // namespace runner
