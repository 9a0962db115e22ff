/*
 * Checks the desktop audio engine through SDL's dummy driver, so playback state can be tested
 * without sound hardware. The fixture gives each test a temporary data root with two generated WAV
 * files and a new engine. The tests then start and stop music or effects and read the state back
 * from the engine itself. The driver variable has to be set before the engine is created.
 */
#include "backends/desktop/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
bool writeWav(const std::string& path, double seconds) {
  const uint32_t rate = 22050;
  auto samples = static_cast<uint32_t>(rate * seconds);
  std::vector<int16_t> data(samples);
  // The sign flips every 50 samples, so one wave is 100 samples long, or 220.5 Hz at this rate.
  for (uint32_t i = 0; i < samples; ++i) data[i] = (i / 50) % 2 ? 2000 : -2000;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte preamble. For 0.2 seconds there are 4410 samples, so
  // 8820 data bytes and a size of 8856.
  u32(36 + samples * 2);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(samples * 2);
  std::fwrite(data.data(), 2, samples, f);
  return std::fclose(f) == 0;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::getInstance().setSearchPaths({});
    FileUtils::getInstance().setDataRoot(folder_.path());
    ASSERT_TRUE(writeWav(folder_.file("tune.wav"), 0.2));
    // Five seconds, so that unlooped effects are still sounding when the test counts them.
    ASSERT_TRUE(writeWav(folder_.file("click.wav"), 5));
    audio_ = SdlAudioEngine::create();
    ASSERT_NE(audio_, nullptr);
  }
  void TearDown() override { audio_.reset(); }

  testsupport::TempFolder folder_;
  std::unique_ptr<SdlAudioEngine> audio_;
};

TEST_F(SdlAudioTest, MusicPlaysLoopingUntilStopped) {
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("tune.wav", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->stopBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, EffectsTakeFreeChannelsAndStopTogetherOrAlone) {
  std::vector<unsigned> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(audio_->playEffect("click.wav", false, 1, 0, 1));
  for (unsigned id : ids) EXPECT_NE(id, 0u);
  EXPECT_EQ(audio_->playingEffects(), 20);
  audio_->stopEffect(ids[3]);
  EXPECT_EQ(audio_->playingEffects(), 19);
  audio_->stopAllEffects();
  EXPECT_EQ(audio_->playingEffects(), 0);
}

TEST_F(SdlAudioTest, MissingFilesPlayNothingAndSaySo) {
  std::vector<std::string> lines;
  int sink = addLogSink(
      [&](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
  EXPECT_EQ(audio_->playEffect("gone.wav", false, 1, 0, 1), 0u);
  audio_->playBackgroundMusic("gone.mp3", true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  // The sink holds `lines` by reference, so it must go before the vector does.
  removeLogSink(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"missing file: gone.wav", "missing file: gone.mp3"}));
}

}  // namespace
