// The interrupter itself: it must catch a writer that is not crash safe, as surely as it
// passes one that is. Three small writers of "F": in place, atomic but deaf to errors, atomic.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/crashsafe/StepInterrupter.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld(300, 'o');
const std::string kNew = std::string(200, 'n') + std::string(200, 'N');

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

crashsafe::AtomicWrite writerOfF(std::function<bool(const fs::path&)> write) {
  crashsafe::AtomicWrite w;
  w.name = "F";
  w.file = "F";
  w.setUp = [](const std::string& folder) { std::ofstream(fs::path(folder) / "F") << kOld; };
  w.write = [write](const std::string& folder) { return write(fs::path(folder) / "F"); };
  return w;
}

// Truncates the file and writes it again in two calls.
bool inPlace(const fs::path& f) {
  int fd = ::open(f.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, kNew.substr(0, 200)) && writeAll(fd, kNew.substr(200));
  return ::close(fd) == 0 && ok;
}

// Temporary file and rename, but every result is ignored and success always claimed.
bool deaf(const fs::path& f) {
  std::string temp = f.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  [[maybe_unused]] ssize_t written = ::write(fd, kNew.data(), kNew.size());
  ::fsync(fd);
  ::close(fd);
  std::rename(temp.c_str(), f.c_str());
  return true;
}

bool atomic(const fs::path& f) {
  std::string temp = f.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, kNew) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), f.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  int dir = ::open(f.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

TEST(StepInterrupter, CatchesAWriterThatRewritesTheFileInPlace) {
  crashsafe::InterruptReport report = crashsafe::interruptEveryStep(writerOfF(inPlace));
  EXPECT_EQ(report.steps, 4) << "open, two writes, close";
  EXPECT_GT(report.damaged, 0);
  EXPECT_FALSE(report.faults.empty());
}

TEST(StepInterrupter, CatchesAWriterThatClaimsSuccessItDidNotHave) {
  crashsafe::InterruptReport report = crashsafe::interruptEveryStep(writerOfF(deaf));
  EXPECT_GT(report.damaged, 0) << "a failed write of the temporary file is renamed over F";
  EXPECT_GT(report.lostWrites, 0) << "a failed rename is reported as done";
}

TEST(StepInterrupter, PassesAnAtomicWriterInEveryWay) {
  crashsafe::InterruptReport report = crashsafe::interruptEveryStep(writerOfF(atomic));
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  // open, write, fsync, close, rename, open of the folder, its fsync and close.
  EXPECT_EQ(report.steps, 8);
  // Every step killed before, killed after and failed; the one write also cut short, alone and
  // followed by a kill.
  EXPECT_EQ(report.trials, 8 * 3 + 2);
  EXPECT_EQ(report.damaged, 0);
  EXPECT_EQ(report.lostWrites, 0);
}

}  // namespace
