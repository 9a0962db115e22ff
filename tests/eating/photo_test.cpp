// The camera button: "picture.png" in the writable folder, the player told once it is really
// written (or that it could not be), and the stored photo counter.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsKeys.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "tests/eating/EatingTest.h"
#include "tests/support/FileSizeLimit.h"

using eatingtest::kSecond;

namespace fs = std::filesystem;

namespace {

// Takes photos through the camera button and checks the file on disk, the message box and the
// stored counter against one another. A press starts two timings: the counter rises 0.1 s after
// it, and the message comes 0.1 s after the picture is taken in the following frame. Tests that
// need a real picture start with rendering on. These pairs are a box's title and text, as the
// driver records them.
const std::pair<std::string, std::string> kSaved{"Tovalin", "Your Photo Has Been Saved!!"};
const std::pair<std::string, std::string> kNotSaved{"Tovalin", "Your Photo Could Not Be Saved."};

// Binary, so photos compare byte for byte. A file that cannot be opened gives an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class Photo : public eatingtest::EatingTest {
 protected:
  std::string photoPath() const { return driver->dataDir() + "/picture.png"; }
  // The default of -1 tells a counter never stored from a stored zero.
  int photoCount() const {
    return driver->settings().getIntegerForKey(settings_keys::kPhotoNo, -1);
  }
  // The frame that takes the picture, then the wait for it to be written.
  void untilTold() {
    driver->advanceFrames(1);
    driver->advance(engine::RenderTexture::kSaveReportDelay);
  }
};

TEST_F(Photo, ThreePhotosReplaceThePictureAndRaiseTheCounterToThree) {
  startBiting({}, {}, true);
  tap(eatingtest::EatingTest::centreOf(eating->shapeFill));
  EXPECT_FALSE(driver->settings().hasKey(settings_keys::kPhotoNo));
  size_t mark = audioMark();
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE("photo " + std::to_string(press));
    // Pressed and released by hand, not with tap(), so the frames can be counted: after the
    // release the counter is unchanged at the fifth, raised at the sixth, and the box is there at
    // the seventh.
    driver->touchDown(eating->cameraItem->getPositionX(), eating->cameraItem->getPositionY());
    driver->advanceFrames(1);
    driver->touchUp(eating->cameraItem->getPositionX(), eating->cameraItem->getPositionY());
    EXPECT_EQ(timesPlayed("Sounds/camera.wav", mark), static_cast<size_t>(press));
    driver->advanceFrames(5);
    EXPECT_EQ(photoCount(), press == 1 ? -1 : press - 1) << "counted 0.1 s after the press";
    driver->advanceFrames(1);
    EXPECT_EQ(photoCount(), press);
    EXPECT_EQ(driver->messageBoxes().size(), static_cast<size_t>(press - 1))
        << "told 0.1 s after the picture was taken, at the frame after the press";
    driver->advanceFrames(1);
    ASSERT_EQ(driver->messageBoxes().size(), static_cast<size_t>(press));
    EXPECT_EQ(driver->messageBoxes().back(), kSaved);
    engine::Image picture;
    ASSERT_TRUE(picture.load(photoPath()));
    EXPECT_EQ(picture.width(), 621);
    EXPECT_EQ(picture.height(), 1104);
    driver->advance(0.5);
  }
  EXPECT_FALSE(fs::exists(photoPath() + ".tmp"));
}

// Presses overlap here, each coming before the last one's delay is over. Starting from 5, three
// presses must give 8; a press that cancelled another's pending count would leave less.
TEST_F(Photo, PhotosTakenInQuickSuccessionAreEachCounted) {
  startBiting({}, {}, true);
  driver->settings().setIntegerForKey(settings_keys::kPhotoNo, 5);
  for (int press = 0; press < 3; ++press) tap(eating->cameraItem);
  driver->advance(0.2);
  EXPECT_EQ(driver->messageBoxes().size(), 3u);
  EXPECT_EQ(photoCount(), 8);
}

TEST_F(Photo, ASaveThatFailsPartWayKeepsTheOldPhotoAndSaysSo) {
  startBiting({}, {}, true);
  tap(eating->cameraItem);
  driver->advance(0.2);
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  std::string old = contents(photoPath());
  ASSERT_GT(old.size(), 32u * 1024) << "a photo bigger than the room left";

  // A bite makes the next picture differ from the old one, without which the comparisons of
  // contents below would prove nothing.
  tap(eatingtest::EatingTest::centreOf(eating->shapeFill));
  {
    // The disk fills up 32 KiB into the new photo.
    testsupport::FileSizeLimit full(32 * 1024);
    // Both the press and the wait stay inside the limit's scope, so the write cannot escape it.
    tap(eating->cameraItem);
    untilTold();
  }
  ASSERT_EQ(driver->messageBoxes().size(), 2u);
  EXPECT_EQ(driver->messageBoxes().back(), kNotSaved);
  EXPECT_EQ(contents(photoPath()), old) << "the last photo is still whole";
  EXPECT_FALSE(fs::exists(photoPath() + ".tmp"));
  // The ending is the system's own text for the error EFBIG.
  EXPECT_TRUE(driver->hasLogLine("RenderTexture: cannot save picture.png: write: File too large"));
  driver->advance(0.2);
  EXPECT_EQ(photoCount(), 2) << "every press counts, as before";

  // With room again, the next photo replaces the old one.
  tap(eating->cameraItem);
  untilTold();
  EXPECT_EQ(driver->messageBoxes().back(), kSaved);
  EXPECT_NE(contents(photoPath()), old);
}

TEST_F(Photo, WithoutARendererThePlayerIsToldThePhotoWasNotSaved) {
  startBiting();
  tap(eating->cameraItem);
  untilTold();
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes().back(), kNotSaved);
  EXPECT_FALSE(fs::exists(photoPath()));
}

}  // namespace
