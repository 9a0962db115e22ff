/*
 * Passes each audio call on to the page's JavaScript, with file names turned into paths and bools
 * into ints. Effect ids are handed out here and told to the page, which uses them to find the
 * effect again.
 */
#include "backends/web/WebAudioEngine.h"

#include "backends/web/WebPage.h"
#include "engine/platform/FileUtils.h"

namespace engine {

void WebAudioEngine::warm(const std::string& folder) {
  std::string root = FileUtils::getInstance().getDataRoot();
  lolly_audio_warm((root + "/" + folder).c_str());
}

void WebAudioEngine::setSuspended(bool suspended) { lolly_audio_set_suspended(suspended ? 1 : 0); }

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path;
  // A file that is not found returns before the page is called, so this call does not touch music
  // already playing.
  if (!findSoundFile(file, path)) return;
  lolly_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioEngine::stopBackgroundMusic() { lolly_audio_stop_music(); }

bool WebAudioEngine::isBackgroundMusicPlaying() const { return lolly_audio_music_playing() != 0; }

unsigned WebAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
  std::string path;
  // A missing file uses up no id and gives 0, which stopEffect ignores.
  if (!findSoundFile(file, path)) return 0;
  unsigned id = nextId_++;
  lolly_audio_play_effect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
  return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
  if (id != 0) lolly_audio_stop_effect(id);
}

void WebAudioEngine::stopAllEffects() { lolly_audio_stop_all_effects(); }

int WebAudioEngine::playingEffects() const { return lolly_audio_playing_effects(); }

}  // namespace engine
