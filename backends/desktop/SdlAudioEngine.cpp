/*
 * Plays sound through SDL_mixer: one music track at a time, and effects spread over a set of
 * mixing channels that grows on demand. create() starts the audio subsystem, the mixer and the
 * device in that order, and the destructor closes them in reverse. Effects are loaded once per
 * path and stay in chunks_ until the engine goes. channelIds_ has one slot per channel and links
 * the ids handed out to the channels they started on.
 */
#include "backends/desktop/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
}

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn("audio: %s", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    warn("audio: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
  engine->channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
  // Playback stops first, so that no channel is still reading a chunk when it is freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path;
  if (!findSoundFile(file, path)) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  // The old track is already freed here, so a failed load leaves music_ null and silence; a name
  // that is not found returns earlier and leaves the old track alone.
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    warn("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
    return;
  }
  Mix_PlayMusic(music_, loop ? -1 : 0);
}

void SdlAudioEngine::stopBackgroundMusic() { Mix_HaltMusic(); }

bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
  if (loaded) chunks_[path] = loaded;
  return loaded;
}

// SDL_mixer cannot change pitch; effects play at their recorded pitch.
unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float, float pan,
                                    float gain) {
  std::string path;
  if (!findSoundFile(file, path)) return 0;
  Mix_Chunk* sound = chunk(path);
  if (!sound) {
    warn("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
    return 0;
  }
  int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0) {
    // No channel was free: their number doubles, from 16 to 32 the first time, and the new slots
    // start at 0, which stands for no effect.
    channelIds_.resize(
        static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelIds_.size()) * 2)), 0);
    channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  }
  if (channel < 0) return 0;
  float p = std::clamp(pan, -1.0f, 1.0f);
  // Only the far side is turned down: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
  // right.
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
  Mix_SetPanning(channel, left, right);
  Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(gain, 0.0f, 1.0f))));
  unsigned id = nextId_++;
  channelIds_[static_cast<size_t>(channel)] = id;
  return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
  if (id == 0) return;
  // A slot keeps its id after the effect has ended, until the channel is used again; halting an
  // idle channel does nothing.
  for (size_t channel = 0; channel < channelIds_.size(); ++channel)
    if (channelIds_[channel] == id) Mix_HaltChannel(static_cast<int>(channel));
}

void SdlAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }

int SdlAudioEngine::playingEffects() const { return Mix_Playing(-1); }

}  // namespace engine
