// A damaged settings file is read whole or not at all. Every cut, changed, dropped or added
// byte of a real store file reads as all of its values, or as none with one log line saying the
// file is damaged, never as some of them or as other values; and the next write leaves a good
// file again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

using engine::UserDefault;

namespace {

namespace fs = std::filesystem;

// Loads altered copies of a store file through a fresh UserDefault and judges each read by two
// results together: the values it yields and the number of "is damaged" lines it logs. A log sink
// held by the fixture counts those lines, and read() clears the count before the load, so a result
// belongs to one copy. Each test works in its own temporary folder, where read() overwrites the
// same settings file on each call.
class DamagedStore : public ::testing::Test {
 protected:
  DamagedStore() {
    engine::setLogEcho(false);
    fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (root / "lolly-damage-XXXXXX").string();
    // mkdtemp fills in the X's within the string's own buffer, so pattern holds the real folder
    // name once it succeeds.
    if (mkdtemp(pattern.data())) folder_ = pattern;
    sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view, std::string_view text) {
      damagedLines_ += text.find("is damaged") != std::string_view::npos;
    });
  }
  ~DamagedStore() override {
    // The sink captures this, so it has to go before the fixture does.
    engine::removeLogSink(sink_);
    engine::setLogEcho(true);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::string path() const { return (fs::path(folder_) / "settings.txt").string(); }

  void writeFile(const std::string& bytes) const {
    // Truncation matters here: a shorter copy must not keep the tail of a longer one written
    // before it.
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::string readFile() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Reads `bytes` as the store does at launch: the values, and how many damage lines it logged.
  std::map<std::string, UserDefault::Value> read(const std::string& bytes, int& damagedLines) {
    writeFile(bytes);
    damagedLines_ = 0;
    UserDefault store;
    store.setFilePath(path());
    damagedLines = damagedLines_;
    return store.values();
  }

  std::string folder_;
  int sink_ = 0;
  int damagedLines_ = 0;
};

TEST_F(DamagedStore, EveryDamagedCopyReadsWholeOrAsNothingWithALogLine) {
  UserDefault writer;
  writer.setFilePath(path());
  writer.setBoolForKey("isMute", true);
  writer.setBoolForKey("isSecondTimePlay", true);
  writer.setIntegerForKey("photono", 12);
  writer.setIntegerForKey("launches", -3);
  const std::map<std::string, UserDefault::Value> full = writer.values();
  const std::string good = readFile();

  struct Variant {
    std::string what;
    std::string bytes;
    // True accepts a refusal alone; false accepts a whole read as well.
    bool mustBeDamaged;
  };
  std::vector<Variant> variants;
  for (size_t n = 0; n < good.size(); ++n)
    variants.push_back({"cut to " + std::to_string(n) + " bytes", good.substr(0, n), true});
  for (size_t i = 0; i < good.size(); ++i) {
    // XOR with a nonzero value cannot give back the same byte: 0x20 turns 'a' (0x61) into 'A'
    // (0x41), and 0x80 moves an ASCII byte out of ASCII.
    for (unsigned char change : {0x01, 0x20, 0x80}) {
      std::string s = good;
      s[i] = static_cast<char>(s[i] ^ change);
      variants.push_back({"byte " + std::to_string(i) + " ^ " + std::to_string(change), s, false});
    }
    std::string zero = good;
    zero[i] = '\0';
    variants.push_back({"byte " + std::to_string(i) + " zeroed", zero, false});
    variants.push_back(
        {"byte " + std::to_string(i) + " dropped", good.substr(0, i) + good.substr(i + 1), false});
    variants.push_back(
        {"byte added at " + std::to_string(i), good.substr(0, i) + "7" + good.substr(i), false});
  }
  variants.push_back({"written twice", good + good, false});
  variants.push_back({"zeros", std::string(good.size(), '\0'), true});
  variants.push_back({"another program's file", "<?xml version=\"1.0\"?><map/>\n", true});

  int wholeReads = 0, damagedReads = 0;
  for (const Variant& v : variants) {
    int lines = 0;
    auto values = read(v.bytes, lines);
    // Both halves are needed: full values with a damage line, or no values without one, count as
    // neither outcome and fail.
    bool whole = values == full && lines == 0;
    bool damaged = values.empty() && lines == 1;
    EXPECT_TRUE(whole || damaged) << v.what << ": " << values.size() << " values, " << lines
                                  << " damage lines";
    if (v.mustBeDamaged) {
      EXPECT_TRUE(damaged) << v.what;
    }
    wholeReads += whole;
    damagedReads += damaged;
  }
  std::printf("damaged settings: %zu copies, %d read whole, %d refused with a log line\n",
              variants.size(), wholeReads, damagedReads);
  // Each byte gives one cut and six edits, so a 50-byte file makes 353 copies with the three extra
  // ones, and more than 200 of them must be refused. A store that accepted most edits would fail
  // here.
  EXPECT_GT(damagedReads, static_cast<int>(good.size()) * 4);
}

TEST_F(DamagedStore, TheNextWriteAfterADamagedReadLeavesAGoodFile) {
  UserDefault writer;
  writer.setFilePath(path());
  writer.setBoolForKey("isMute", true);
  writer.setIntegerForKey("photono", 5);
  const std::string good = readFile();
  for (size_t n = 0; n < good.size(); ++n) {
    int lines = 0;
    // read() leaves the cut file on disk, so the store made next opens on the damage.
    read(good.substr(0, n), lines);
    ASSERT_EQ(lines, 1) << "cut to " << n;
    UserDefault store;
    store.setFilePath(path());
    store.setBoolForKey("isSoundMute", true);
    ASSERT_TRUE(store.lastWriteSucceeded());
    auto values = read(readFile(), lines);
    EXPECT_EQ(lines, 0) << "cut to " << n;
    // The old keys must be gone even when the cut took just the last byte.
    EXPECT_EQ(values, (std::map<std::string, UserDefault::Value>{{"isSoundMute", true}}))
        << "cut to " << n;
  }
}

}  // namespace
