// The sounds last as long as the moments they accompany, loop where they must and are audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

TEST(Sounds, EveryEffectIsClearlyAudible) {
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (a.type != assetgen::AssetType::Mp3 && a.type != assetgen::AssetType::Wav) continue;
    assetgen::Sound s = assetgen::synthesise(a.name);
    ASSERT_FALSE(s.samples.empty()) << a.name;
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.5f) << a.name;
    EXPECT_LE(peak, 1.0f) << a.name;
  }
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (a.type != assetgen::AssetType::Wav) continue;
    EXPECT_GT(packtest::readWav(packtest::readFile(packtest::packDir() / a.path)).peak, 0.5)
        << a.name;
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
