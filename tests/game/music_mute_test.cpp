/*
 * Checks that each Music operation obeys the mute key it depends on, by comparing the exact calls
 * that reach the audio engine. A recording engine is installed in place of the real one and writes
 * every call as text into the fixture's vector. A table gives the expected calls of each operation
 * for the muted and unmuted case, and the parameterised test runs the whole table against five
 * states of the settings store. A last test flips the keys between calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "core/Music.h"
#include "engine/platform/AudioEngine.h"

namespace {

// Keeps every argument of every call, where the recording engine keeps only the files.
class FullRecordingAudio : public engine::AudioEngine {
 public:
  // Holds a reference only: the vector belongs to the fixture, which clears and reads it while the
  // engine is installed.
  explicit FullRecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
  void playBackgroundMusic(const std::string& file, bool loop) override {
    calls_.push_back("music " + file + (loop ? " loop" : " once"));
    // Kept in step with play and stop, so that code asking isBackgroundMusicPlaying() gets an
    // answer that fits the calls so far.
    playing_ = true;
  }
  void stopBackgroundMusic() override {
    calls_.push_back("stop music");
    playing_ = false;
  }
  bool isBackgroundMusicPlaying() const override { return playing_; }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override {
    // std::to_string prints a float with six decimals, which is why the expected strings below say
    // 1.000000 and 0.000000.
    calls_.push_back("effect " + file + (loop ? " loop" : " once") + " pitch " +
                     std::to_string(pitch) + " pan " + std::to_string(pan) + " gain " +
                     std::to_string(gain));
    return 1;
  }
  void stopEffect(unsigned) override { calls_.push_back("stop effect"); }
  void stopAllEffects() override { calls_.push_back("stop effects"); }

 private:
  std::vector<std::string>& calls_;
  bool playing_ = false;
};

const std::string kClick = "effect Sounds/click.mp3 once pitch 1.000000 pan 0.000000 gain 1.000000";
const std::string kPour = "effect Sounds/pour.mp3 once pitch 1.000000 pan 0.000000 gain 1.000000";
const std::string kMusic = "music Sounds/MusicHm.mp3 loop";

struct Operation {
  const char* name;
  std::function<void()> run;
  // Expected calls with the key it reads false, and true.
  std::vector<std::string> unmuted, muted;
};

// The two stop operations for music differ: stopBackgrongInGameMusic does nothing while muted, but
// stopBackgroundMusic still stops. stopAllSoundEffects likewise ignores its key.
const std::vector<Operation>& operations() {
  static const std::vector<Operation> ops = {
      {"playBackgrongInGameMusic", Music::playBackgrongInGameMusic, {kMusic}, {}},
      {"stopBackgrongInGameMusic", Music::stopBackgrongInGameMusic, {"stop music"}, {}},
      {"stopBackgroundMusic", Music::stopBackgroundMusic, {"stop music"}, {"stop music"}},
      {"playSound", [] { Music::playSound("Sounds/pour.mp3"); }, {kPour}, {}},
      {"playClickSound", Music::playClickSound, {kClick}, {}},
      {"stopAllSoundEffects", Music::stopAllSoundEffects, {"stop effects"}, {"stop effects"}},
  };
  return ops;
}

// The key is worked out from the name in the table, and the match is case-sensitive.
// "playClickSound" has no "Music" in it and so goes with isSoundMute. Changing a name in the table
// can therefore change which key the test expects.
bool readsMusicKey(const Operation& op) {
  return std::string(op.name).find("Music") != std::string::npos;
}

// The store as the player may have left it: never written, or each key written either way.
struct StoreState {
  const char* name;
  // An empty optional means the key is not written at all, which is different from writing false.
  std::optional<bool> isMute, isSoundMute;
};

class MusicTest : public ::testing::Test {
 protected:
  // The constructor body runs after driver and calls are built, so this engine replaces whatever
  // was set while the driver was constructed.
  MusicTest() { engine::AudioEngine::setInstance(std::make_unique<FullRecordingAudio>(calls)); }
  engine::HeadlessDriver driver;
  std::vector<std::string> calls;
};

class MuteKeys : public MusicTest, public ::testing::WithParamInterface<StoreState> {};

TEST_P(MuteKeys, EveryOperationHonoursTheKeyItReads) {
  const StoreState& state = GetParam();
  if (state.isMute) driver.settings().setBoolForKey("isMute", *state.isMute);
  if (state.isSoundMute) driver.settings().setBoolForKey("isSoundMute", *state.isSoundMute);
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    // A key that was never written counts as not muted, so a fresh install is expected to play
    // everything.
    bool muted =
        readsMusicKey(op) ? state.isMute.value_or(false) : state.isSoundMute.value_or(false);
    // Cleared for each operation, so the comparison sees the calls of this one alone.
    calls.clear();
    op.run();
    EXPECT_EQ(calls, muted ? op.muted : op.unmuted);
  }
}

// The two rows with only one key set tell the keys apart: an operation reading the wrong one would
// fail there. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, MuteKeys,
                         ::testing::Values(StoreState{"FreshInstall", std::nullopt, std::nullopt},
                                           StoreState{"BothOff", false, false},
                                           StoreState{"MusicMuted", true, false},
                                           StoreState{"SoundMuted", false, true},
                                           StoreState{"BothMuted", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MusicTest, AChangedChoiceCountsFromTheNextCall) {
  // The keys are set to opposite values and swapped each round. With mute true just the click is
  // heard, with false just the music, so a value remembered from an earlier round would fail.
  for (bool mute : {true, false, true, false}) {
    driver.settings().setBoolForKey("isMute", mute);
    driver.settings().setBoolForKey("isSoundMute", !mute);
    calls.clear();
    Music::playBackgrongInGameMusic();
    Music::playClickSound();
    EXPECT_EQ(calls, mute ? std::vector<std::string>{kClick} : std::vector<std::string>{kMusic});
  }
}

}  // namespace
