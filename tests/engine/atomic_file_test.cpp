// A file replaced atomically is either the old one or the new one, whole, whatever goes wrong
// while the new one is written.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestPictures.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a match with non-empty old contents also proves that the file is there.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Every file left in the folder, so that a stray temporary file shows.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator gives no fixed order, so the names are sorted to compare reliably.
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(path, std::ios::binary) << old; }

  // folder must be declared before path, whose initializer calls folder.file().
  testsupport::TempFolder folder;
  std::string path = folder.file("picture.png");
  std::string old = std::string(3000, 'o');
};

TEST_F(AtomicFileTest, ANewFileReplacesTheOldOneWhole) {
  std::string fresh(20000, 'n');
  std::string error;
  ASSERT_TRUE(engine::writeFileAtomically(path, fresh.data(), fresh.size(), error)) << error;
  EXPECT_EQ(contents(path), fresh);
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"picture.png"});
}

TEST_F(AtomicFileTest, AWriteThatFailsPartWayLeavesTheOldFileWholeAndNoTemporaryFile) {
  std::string fresh(200000, 'n');
  std::string error;
  {
    // The disk "fills up" after 64 KiB of the new file.
    testsupport::FileSizeLimit limit(64 * 1024);
    // 65,536 of the 200,000 bytes fit, so the failure comes in mid-write. The limit ends with this
    // block, before the files are read back.
    EXPECT_FALSE(engine::writeFileAtomically(path, fresh.data(), fresh.size(), error));
  }
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(contents(path), old);
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"picture.png"});
}

TEST_F(AtomicFileTest, AFolderThatIsNotThereFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(engine::writeFileAtomically(folder.file("gone/picture.png"), "x", 1, error));
  // The new contents go first to a .tmp file beside the target, so the reason names that file.
  EXPECT_NE(error.find("picture.png.tmp"), std::string::npos) << error;
  EXPECT_EQ(contents(path), old);
}

TEST_F(AtomicFileTest, APngSavedOverAnOldOneThatCannotBeWrittenLeavesTheOldOne) {
  // Noise, so that the picture does not compress below the limit.
  std::vector<uint8_t> pixels(256 * 256 * 4);
  uint32_t seed = 12345;
  for (uint8_t& p : pixels) {
    seed = seed * 1664525u + 1013904223u;
    p = static_cast<uint8_t>(seed >> 24);
  }
  // Every fourth byte is alpha and becomes 255; the other three stay noise, 196,608 bytes in all,
  // far above the 16 KiB limit.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  engine::Image image;
  image.assign(256, 256, pixels);
  // The old picture is 8 wide and the new one 256, so the width read back tells which of them is
  // on disk.
  ASSERT_TRUE(testsupport::writePng(path, 8, 8));
  std::string before = contents(path);
  std::string error;
  {
    testsupport::FileSizeLimit limit(16 * 1024);
    EXPECT_FALSE(image.savePng(path, error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(contents(path), before);
  engine::Image back;
  EXPECT_TRUE(back.load(path)) << "the old picture still reads";
  EXPECT_EQ(back.width(), 8);
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"picture.png"});

  // With the limit gone the same save succeeds, which shows that the limit alone had stopped it.
  ASSERT_TRUE(image.savePng(path, error)) << error;
  ASSERT_TRUE(back.load(path));
  EXPECT_EQ(back.pixels(), pixels);
}

}  // namespace
