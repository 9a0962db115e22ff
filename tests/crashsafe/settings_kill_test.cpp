// The settings store's write interrupted at every step: killed before and after each
// file-system call, each call failing, the file's write cut short. Over a table of stores (none
// yet, the game's own, a damaged one, one with a temporary file left by an earlier crash, a
// thousand keys, and seeded random ones) the file always reads back as the old or the new
// settings, and a write reported as done is on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "tests/crashsafe/StepInterrupter.h"

using engine::UserDefault;

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, UserDefault::Value>;

enum class Before { NoFile, Valid, Damaged, LeftoverTemp };

struct Scenario {
  std::string name;
  Before before = Before::Valid;
  Values old;
  std::string key;
  UserDefault::Value value;
};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void store(UserDefault& settings, const std::string& key, const UserDefault::Value& value) {
  if (const bool* b = std::get_if<bool>(&value))
    settings.setBoolForKey(key, *b);
  else
    settings.setIntegerForKey(key, std::get<int>(value));
}

// The file the store itself writes for these values, one write a key. Made in a child process:
// the garbage of a thousand writes would otherwise stay in this one, and under AddressSanitizer
// (which holds freed memory back) every later fork would pay for copying it.
std::string storeFile(const Values& values) {
  fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string scratch = (root / "lolly-settings-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return "";
  std::string path = (fs::path(scratch) / "settings.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    UserDefault settings;
    settings.setFilePath(path);
    for (const auto& [key, value] : values) store(settings, key, value);
    _exit(settings.lastWriteSucceeded() ? 0 : 1);
  }
  int status = 0;
  bool made =
      pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::string bytes = made ? readFile(path) : "";
  fs::remove_all(scratch);
  return bytes;
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> list;
  Values game{{"isMute", true},
              {"isSoundMute", false},
              {"isSecondTimePlay", true},
              {"hasAppBeenReviewed", false},
              {"photono", 3}};
  list.push_back({"first write", Before::NoFile, {}, "isMute", true});
  list.push_back({"the game's settings", Before::Valid, game, "photono", 4});
  list.push_back({"a new key", Before::Valid, game, "launches", 1});
  list.push_back({"over a damaged file", Before::Damaged, game, "isSoundMute", true});
  list.push_back({"over a leftover temporary file", Before::LeftoverTemp, game, "isMute", false});
  Values many;
  for (int i = 0; i < 1000; ++i) {
    std::string key = "key" + std::to_string(i);
    if (i % 3 == 0)
      many[key] = i % 2 == 0;
    else
      many[key] = i * 7919;
  }
  list.push_back({"a thousand keys", Before::Valid, many, "key500", -1});

  std::mt19937 random(20240601);
  for (int n = 0; n < 40; ++n) {
    Scenario s;
    s.name = "random store " + std::to_string(n + 1);
    s.before = static_cast<Before>(random() % 4);
    int keys = static_cast<int>(random() % 40);
    for (int k = 0; k < keys; ++k) {
      std::string key = "k" + std::to_string(random() % 100);
      if (random() % 2)
        s.old[key] = random() % 2 == 0;
      else
        s.old[key] = static_cast<int>(random());
    }
    s.key = "k" + std::to_string(random() % 100);
    s.value = static_cast<int>(random() % 1000) + 1000;
    list.push_back(s);
  }
  return list;
}

Values expectedAfter(const Scenario& s) {
  Values values = s.before == Before::Valid || s.before == Before::LeftoverTemp ? s.old : Values{};
  values[s.key] = s.value;
  return values;
}

// The store the child writes through; each forked child has its own.
std::unique_ptr<UserDefault> childStore;

crashsafe::AtomicWrite settingsWrite(const Scenario& s) {
  std::string oldFile = s.before == Before::NoFile ? "" : storeFile(s.old);
  if (s.before == Before::Damaged) oldFile = oldFile.substr(0, oldFile.size() / 2);
  crashsafe::AtomicWrite w;
  w.name = s.name;
  w.file = "settings.txt";
  w.setUp = [s, oldFile](const std::string& folder) {
    if (s.before != Before::NoFile) writeFile(fs::path(folder) / "settings.txt", oldFile);
    if (s.before == Before::LeftoverTemp)
      writeFile(fs::path(folder) / "settings.txt.tmp", "lollylab-settings 1\nb half");
  };
  w.prepare = [](const std::string& folder) {
    childStore = std::make_unique<UserDefault>();
    childStore->setFilePath((fs::path(folder) / "settings.txt").string());
  };
  w.write = [s](const std::string&) {
    store(*childStore, s.key, s.value);
    return childStore->lastWriteSucceeded();
  };
  Values expected = expectedAfter(s);
  w.readsBack = [expected](const std::string& folder, std::string& why) {
    int damaged = 0;
    int sink = engine::addLogSink([&](engine::LogLevel, std::string_view, std::string_view text) {
      damaged += text.find("damaged") != std::string_view::npos;
    });
    UserDefault settings;
    settings.setFilePath((fs::path(folder) / "settings.txt").string());
    engine::removeLogSink(sink);
    if (damaged)
      why = "the store calls it damaged";
    else if (settings.values() != expected)
      why = "the store reads other values";
    return why.empty();
  };
  return w;
}

TEST(SettingsKill, EveryInterruptedWriteLeavesTheOldOrTheNewSettings) {
  engine::setLogEcho(false);
  int trials = 0, damaged = 0, lost = 0, faults = 0;
  std::vector<Scenario> list = scenarios();
  for (const Scenario& s : list) {
    crashsafe::InterruptReport report = crashsafe::interruptEveryStep(settingsWrite(s));
    EXPECT_GE(report.steps, 5) << s.name
                               << ": a temporary file, its write, fsync and close, "
                                  "and the rename over the old file";
    trials += report.trials;
    damaged += report.damaged;
    lost += report.lostWrites;
    for (const std::string& fault : report.faults) {
      if (++faults <= 20) ADD_FAILURE() << fault;
    }
  }
  engine::setLogEcho(true);
  std::printf(
      "settings kill test: %d trials over %zu stores, %d damaged, %d lost writes, "
      "%d faults\n",
      trials, list.size(), damaged, lost, faults);
  EXPECT_GE(trials, 1000);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(faults, 0);
}

}  // namespace
