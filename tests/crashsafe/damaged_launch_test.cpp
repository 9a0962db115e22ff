// The game launched on a damaged settings file: the damage is logged, the game starts with the
// default settings (music and sounds on) instead of crashing or half-reading the file, and the
// player's next choice leaves a good file.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/title/TitleTest.h"

namespace {

// One way to spoil the file: `apply` gets the bytes of a good settings file and returns those to
// put in its place.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& good);
};

class DamagedLaunch : public titletest::TitleTest, public ::testing::WithParamInterface<Damage> {
 protected:
  std::string settingsPath() const { return data.file("settings.txt"); }

  std::string readSettings() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_P(DamagedLaunch, LogsItStartsWithTheDefaultsAndTheNextChoiceLeavesAGoodFile) {
  // A player who had muted everything.
  ASSERT_NE(launchWith({{"isMute", true}, {"isSoundMute", true}}), nullptr);
  // The game is closed before its file is read and replaced, so the running game cannot write over
  // the damage.
  quit();
  std::string damaged = GetParam().apply(readSettings());
  {
    // The inner scope closes the stream, so the damaged bytes are in the file before the next
    // launch.
    std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
    out << damaged;
  }

  MainMenu* menu = launch();
  ASSERT_NE(menu, nullptr);
  bool logged = false;
  for (const std::string& line : driver->logLines())
    logged = logged || (line.find("settings file") != std::string::npos &&
                        line.find("is damaged") != std::string::npos);
  EXPECT_TRUE(logged);
  // Nothing is salvaged, even where part of the file is intact, as in the torn case.
  EXPECT_TRUE(driver->settings().values().empty());
  advanceTo(6.0);
  EXPECT_EQ(musicSince(0), std::vector<std::string>{"play Sounds/MusicHm.mp3"});
  EXPECT_EQ(visibleCount("MM_music_on.png"), 1u);
  EXPECT_EQ(visibleCount("MM_sound_on.png"), 1u);

  tap(menu->musicOnButton);
  EXPECT_TRUE(driver->settings().lastWriteSucceeded());
  engine::UserDefault reread;
  // Counted before the file is read again, so any new complaint shows as a longer log.
  size_t lines = driver->logLines().size();
  reread.setFilePath(settingsPath());
  EXPECT_EQ(driver->logLines().size(), lines) << "the new file reads without complaint";
  // Only the new choice is stored; the earlier isSoundMute must not come back.
  EXPECT_EQ(reread.values(), (std::map<std::string, engine::UserDefault::Value>{{"isMute", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLaunch,
    ::testing::Values(
        Damage{"empty", [](const std::string&) { return std::string(); }},
        Damage{"torn", [](const std::string& g) { return g.substr(0, g.size() - 5); }},
        Damage{"zeros", [](const std::string& g) { return std::string(g.size(), '\0'); }},
        Damage{"flippedBit",
               [](const std::string& g) {
                 std::string s = g;
                 // The digit is at offset 7 of "isMute 1". '1' and '0' differ only in their lowest
                 // bit, so the line still looks well formed and its syntax does not give the
                 // damage away.
                 s[s.find("isMute 1") + 7] = '0';
                 return s;
               }},
        Damage{"megabyteOfNoise",
               [](const std::string&) {
                 std::string s(1 << 20, '\0');
                 uint32_t x = 12345;
                 // A fixed seed makes the noise the same on each run. Unsigned overflow wraps, and
                 // the top byte is used because the low bits of such a generator repeat quickly.
                 for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
                 return s;
               }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

}  // namespace
