/*
 * Exercises the key-value settings store through a headless driver: values are set, the file is
 * read back with reload, and the results are compared. Reloading matters because it shows what
 * reached the file and not just what is in memory. The parameterised suite rewrites a good file
 * with damaged bytes and expects empty settings, a log line and a working next write. The
 * remaining tests cover a shared data folder, a file that does not exist and keys the format
 * cannot hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes exact, which the damage functions depend on. A file that cannot be
  // opened yields an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& text) {
  // Replaces the old content. The stream closes when the function returns, so the bytes are in the
  // file before the caller reloads.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(Settings, ValuesSurviveAReload) {
  HeadlessDriver driver;
  UserDefault& store = driver.settings();
  EXPECT_FALSE(store.getBoolForKey("isMute"));
  EXPECT_EQ(store.getIntegerForKey("photono"), 0);
  // The fallback is returned but not stored, as the count of three writes below confirms.
  EXPECT_EQ(store.getIntegerForKey("photono", 7), 7);
  store.setBoolForKey("isMute", true);
  store.setIntegerForKey("photono", 42);
  store.setIntegerForKey("negative", -5);
  EXPECT_TRUE(store.lastWriteSucceeded());
  store.reload();
  EXPECT_TRUE(store.getBoolForKey("isMute"));
  EXPECT_EQ(store.getIntegerForKey("photono"), 42);
  EXPECT_EQ(store.getIntegerForKey("negative"), -5);
  EXPECT_EQ(driver.settingsWrites().size(), 3u);
  // No temporary file may be left beside the settings once a write has finished.
  EXPECT_FALSE(std::filesystem::exists(store.getFilePath() + ".tmp"));
}

TEST(Settings, SameDataFolderKeepsSettingsAcrossRuns) {
  // Declared before both drivers, so the folder outlives them. The inner block ends the first
  // driver before the second starts, which leaves the folder as the only link between the runs.
  testsupport::TempFolder folder;
  {
    HeadlessDriver::Options options;
    options.dataDir = folder.path();
    HeadlessDriver driver(options);
    driver.settings().setBoolForKey("isSoundMute", true);
  }
  HeadlessDriver::Options options;
  options.dataDir = folder.path();
  HeadlessDriver driver(options);
  EXPECT_TRUE(driver.settings().getBoolForKey("isSoundMute"));
}

// A plain function pointer is enough because the damage lambdas capture nothing. The name becomes
// part of the test name, so it must be unique and free of spaces.
struct DamageCase {
  const char* name;
  std::string (*damage)(const std::string& good);
};

class DamagedSettings : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSettings, ReadAsEmptyWithALogLineAndTheNextWriteSucceeds) {
  HeadlessDriver driver;
  UserDefault& store = driver.settings();
  store.setBoolForKey("isMute", true);
  store.setIntegerForKey("photono", 3);
  std::string path = store.getFilePath();
  writeFile(path, GetParam().damage(readFile(path)));

  // Counted after the setup writes, so the extra line can only come from the reload. The assertion
  // below also guards the call to back.
  size_t linesBefore = driver.logLines().size();
  store.reload();
  EXPECT_FALSE(store.getBoolForKey("isMute"));
  EXPECT_EQ(store.getIntegerForKey("photono"), 0);
  ASSERT_GT(driver.logLines().size(), linesBefore);
  EXPECT_NE(driver.logLines().back().find("damaged"), std::string::npos);

  store.setIntegerForKey("photono", 4);
  EXPECT_TRUE(store.lastWriteSucceeded());
  store.reload();
  EXPECT_EQ(store.getIntegerForKey("photono"), 4);
  // The write after the damage starts from empty settings and must not bring the old value back.
  EXPECT_FALSE(store.getBoolForKey("isMute"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        DamageCase{"truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
        DamageCase{"lastByteMissing",
                   [](const std::string& g) { return g.substr(0, g.size() - 1); }},
        DamageCase{"garbage", [](const std::string&) { return std::string("\x01\xff garbage\n"); }},
        DamageCase{"flippedValue",
                   [](const std::string& g) {
                     std::string s = g;
                     // Changes the first letter of the key and keeps the length, so a size check
                     // alone would not notice. The text must be present, which the value 3 set by
                     // the test ensures.
                     s[s.find("photono 3")] = 'P';
                     return s;
                   }},
        DamageCase{"binaryZeros",
                   [](const std::string& g) { return std::string(g.size(), '\0'); }}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST(Settings, MissingFileIsEmptyWithoutComplaint) {
  HeadlessDriver driver;
  size_t lines = driver.logLines().size();
  driver.settings().reload();
  EXPECT_TRUE(driver.settings().values().empty());
  EXPECT_EQ(driver.logLines().size(), lines);
}

TEST(Settings, KeysThatWouldBreakTheFileAreRefused) {
  HeadlessDriver driver;
  driver.settings().setBoolForKey("two words", true);
  driver.settings().setBoolForKey("line\nbreak", true);
  driver.settings().setBoolForKey("ok", true);
  driver.settings().reload();
  // Key and value share a line with a space between them, so a space or line break inside a key
  // would make it ambiguous. Just the last of the three keys is kept.
  EXPECT_EQ(driver.settings().values().size(), 1u);
  EXPECT_TRUE(driver.settings().getBoolForKey("ok"));
}

}  // namespace
