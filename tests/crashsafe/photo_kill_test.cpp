// The photo's write interrupted at every step: killed before and after each file-system call,
// each call failing, the file's write cut short. "picture.png" is always the old photo or the new
// one, whole, and a save reported as done is on disk. With no old photo, an interrupted save
// leaves none or the new one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/crashsafe/StepInterrupter.h"

namespace {

namespace fs = std::filesystem;

// An opaque picture, so that premultiplying changes nothing and a read-back compares exactly.
engine::Image photo(int width, int height, uint8_t shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    size_t pixel = i / 4;
    rgba[i] = static_cast<uint8_t>(shade + pixel % 97);
    rgba[i + 1] = static_cast<uint8_t>(pixel % 251);
    rgba[i + 2] = static_cast<uint8_t>(shade ^ (pixel % 13));
    rgba[i + 3] = 255;
  }
  engine::Image image;
  image.assign(width, height, std::move(rgba));
  return image;
}

struct Case {
  const char* name;
  bool oldPhoto;
};

TEST(PhotoKill, EveryInterruptedSaveLeavesTheOldPhotoOrTheNewOneWhole) {
  const engine::Image older = photo(96, 160, 40);
  const engine::Image newer = photo(120, 200, 200);
  const Case cases[] = {{"over an older photo", true}, {"the first photo", false}};
  int trials = 0, damaged = 0, lost = 0;
  for (const Case& c : cases) {
    crashsafe::AtomicWrite write;
    write.name = c.name;
    write.file = "picture.png";
    write.setUp = [&](const std::string& folder) {
      if (c.oldPhoto) {
        ASSERT_TRUE(older.savePng((fs::path(folder) / "picture.png").string()));
      }
    };
    write.write = [&](const std::string& folder) {
      return newer.savePng((fs::path(folder) / "picture.png").string());
    };
    write.readsBack = [&](const std::string& folder, std::string& why) {
      engine::Image read;
      if (!read.load((fs::path(folder) / "picture.png").string())) {
        why = "the photo does not decode";
        return false;
      }
      if (read.width() != newer.width() || read.height() != newer.height() ||
          read.pixels() != newer.pixels()) {
        why = "the photo decodes to other pixels";
        return false;
      }
      return true;
    };
    crashsafe::InterruptReport report = crashsafe::interruptEveryStep(write);
    EXPECT_GE(report.steps, 5) << c.name << ": a save opens, writes, syncs, renames and syncs";
    trials += report.trials;
    damaged += report.damaged;
    lost += report.lostWrites;
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  }
  std::printf("photo kill test: %d trials, %d damaged, %d lost writes\n", trials, damaged, lost);
  EXPECT_GT(trials, 20);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(lost, 0);
}

}  // namespace
