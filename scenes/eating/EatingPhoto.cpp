// The photo of the bitten candy: the candy layer drawn off screen, saved as "picture.png" in the
// writable folder (replacing the last one only once the new file is whole), and the counter of
// photos in the settings store.
#include <cmath>

#include "core/SettingsKeys.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "scenes/eating/Eating.h"

namespace {

constexpr const char* kPhotoFile = "picture.png";
constexpr const char* kTitle = "Tovalin";
constexpr const char* kSaved = "Your Photo Has Been Saved!!";
constexpr const char* kNotSaved = "Your Photo Could Not Be Saved.";

}  // namespace

void Eating::photoCature() {
  auto width = static_cast<int>(std::trunc(visibleSize.width));
  auto height = static_cast<int>(std::trunc(visibleSize.height));
  engine::RenderTexture* photo = engine::RenderTexture::create(width, height);
  if (!photo) {
    engine::messageBox(kNotSaved, kTitle);
  } else {
    photo->setPosition(at(0.5, 0.5));
    // The header tray, the buttons and the balloons stay out of the picture.
    photo->beginWithClear(0, 0, 0, 0);
    photo->renderNode(candyLayer);
    photo->end();
    // The renderer writes the file at its next frame; only then can the player be told.
    photo->saveToFile(kPhotoFile, true, [](engine::RenderTexture*, const std::string&, bool saved) {
      engine::messageBox(saved ? kSaved : kNotSaved, kTitle);
    });
  }
  // Each photo its own timer, so photos taken close together are all counted.
  scheduleOnce([this](float) { writingFile(); }, 0.1f,
               "writingFile" + std::to_string(++photosTaken));
}

void Eating::writingFile() {
  engine::UserDefault& settings = engine::UserDefault::getInstance();
  settings.setIntegerForKey(settings_keys::kPhotoNo,
                            settings.getIntegerForKey(settings_keys::kPhotoNo, 0) + 1);
}
