// The sounds last as long as the moments they accompany, loop where they must, are audible, and
// the effects are as loud as one another, the long ones a little quieter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/sound/SoundBank.h"

namespace {

double secondsOf(const std::string& name) {
  std::string bytes = packtest::readFile(packtest::packDir() / name);
  if (name.ends_with(".wav")) return packtest::readWav(bytes).seconds;
  return packtest::scanMp3(bytes).seconds;
}

// The longest pour: the fill grows 2 units a frame at 60 frames a second.
double longestPourSeconds() {
  int tallest = 0;
  for (int shape = 1; shape <= assetgen::kShapes; ++shape)
    tallest = std::max(tallest, assetgen::shapeSize(shape).height);
  return tallest / 2.0 / 60.0;
}

struct Duration {
  const char* name;
  double atLeast;
  double atMost;
};

TEST(Sounds, LastAsLongAsTheirMoments) {
  const Duration kDurations[] = {
      // The grinding animation runs 6.0 s and the screen moves on 0.1 s later.
      {"Sounds/mixer.wav", 6.1, 8.0},
      // The fridge shakes for 10 s after the power button.
      {"Sounds/freezing.wav", 10.0, 12.0},
      // The countdown ticks every 0.7 s; a tick must end before the next.
      {"Sounds/time_count.wav", 0.02, 0.7},
      {"Sounds/pouringLiquid.mp3", longestPourSeconds(), 8.0},
      {"Sounds/MusicHm.mp3", 8.0, 60.0},
      {"Sounds/click.mp3", 0.03, 0.4},
      {"Sounds/bite.wav", 0.1, 1.0},
  };
  for (const Duration& d : kDurations) {
    double seconds = secondsOf(d.name);
    EXPECT_GE(seconds, d.atLeast) << d.name;
    EXPECT_LE(seconds, d.atMost) << d.name;
  }
}

TEST(Sounds, MusicIsStereoAndEffectsAreMono) {
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (a.type != assetgen::AssetType::Mp3 && a.type != assetgen::AssetType::Wav) continue;
    std::string bytes = packtest::readFile(packtest::packDir() / a.path);
    int channels = a.type == assetgen::AssetType::Wav ? packtest::readWav(bytes).channels
                                                      : packtest::scanMp3(bytes).channels;
    EXPECT_EQ(channels, a.name == "Sounds/MusicHm.mp3" ? 2 : 1) << a.name;
  }
}

double rmsDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float v : samples) sum += static_cast<double>(v) * v;
  return 10 * std::log10(sum / static_cast<double>(std::max<size_t>(1, samples.size())));
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  return peak;
}

// A sound as a player's decoder plays it from the pack.
struct Decoded {
  bool ok = false;
  int channels = 0;
  std::vector<float> samples;
  double seconds() const { return ok ? samples.size() / channels / 44100.0 : 0; }
};

Decoded decodeFromPack(const assetgen::Asset& a) {
  std::string bytes = packtest::readFile(packtest::packDir() / a.path);
  if (a.type == assetgen::AssetType::Wav) {
    packtest::WavInfo w = packtest::readWav(bytes);
    return {w.ok && w.sampleRate == 44100, w.channels, std::move(w.samples)};
  }
  packtest::DecodedMp3 m = packtest::decodeMp3(bytes);
  return {m.ok && m.sampleRate == 44100, m.channels, std::move(m.samples)};
}

bool isSound(const assetgen::Asset& a) {
  return a.type == assetgen::AssetType::Mp3 || a.type == assetgen::AssetType::Wav;
}

TEST(Sounds, EveryEffectIsClearlyAudibleAndNeverClips) {
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (!isSound(a)) continue;
    assetgen::Sound s = assetgen::synthesise(a.name);
    ASSERT_FALSE(s.samples.empty()) << a.name;
    EXPECT_GT(rmsDb(s.samples), -24.0) << a.name;
    EXPECT_LE(peakOf(s.samples), 1.0f) << a.name;
    Decoded d = decodeFromPack(a);
    ASSERT_TRUE(d.ok) << a.name;
    EXPECT_GT(rmsDb(d.samples), -24.0) << a.name;
    EXPECT_LT(peakOf(d.samples), 0.999f) << a.name << " clips";
  }
}

// The loudness of each effect is its RMS over the whole file as decoded, as sox's "RMS lev dB"
// gives it. A sound that plays for seconds under the action is heard for longer, so it is kept
// below every short one.
TEST(Sounds, EffectsAreEquallyLoudAndTheLongOnesALittleQuieter) {
  constexpr double kLongSeconds = 3.0;
  double loudest = -1e9, quietest = 1e9, quietestShort = 1e9, loudestLong = -1e9;
  int longOnes = 0, effects = 0;
  std::ostringstream table;
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (!isSound(a) || a.name == "Sounds/MusicHm.mp3") continue;
    Decoded d = decodeFromPack(a);
    ASSERT_TRUE(d.ok) << a.name;
    double level = rmsDb(d.samples);
    table << a.name << " " << d.seconds() << " s " << level << " dB\n";
    ++effects;
    loudest = std::max(loudest, level);
    quietest = std::min(quietest, level);
    if (d.seconds() > kLongSeconds) {
      ++longOnes;
      loudestLong = std::max(loudestLong, level);
    } else {
      quietestShort = std::min(quietestShort, level);
    }
  }
  SCOPED_TRACE(table.str());
  EXPECT_EQ(effects, 24);
  EXPECT_EQ(longOnes, 3) << "the grind, the fridge and the pour";
  EXPECT_LE(loudest - quietest, 3.0);
  EXPECT_LT(loudestLong, quietestShort - 0.5);
}

// The encoder's delay and padding are marked in the file, so a decoder plays exactly the sound
// that was made: an effect starts the moment it is played and the music loops without a gap.
TEST(Sounds, AnMp3DecodesToExactlyItsSound) {
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (a.type != assetgen::AssetType::Mp3) continue;
    assetgen::Sound made = assetgen::synthesise(a.name);
    Decoded played = decodeFromPack(a);
    ASSERT_TRUE(played.ok) << a.name;
    EXPECT_EQ(played.channels, made.channels) << a.name;
    EXPECT_EQ(played.samples.size(), made.samples.size()) << a.name;
  }
}

TEST(Sounds, TheTuneLoopsWithoutAClick) {
  // The last sample leads into the first when the music repeats; a jump between them clicks.
  assetgen::Sound s = assetgen::synthesise("Sounds/MusicHm.mp3");
  ASSERT_EQ(s.channels, 2);
  size_t n = s.samples.size();
  for (size_t c = 0; c < 2; ++c)
    EXPECT_LT(std::abs(s.samples[n - 2 + c] - s.samples[c]), 0.25f) << "channel " << c;
}

}  // namespace
