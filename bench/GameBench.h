// What the benchmarks of the real game share: a run of the game on the headless back end over
// the built asset pack, drawing, with its first screen chosen and the session record and the ad
// layer afresh (and put back when the run goes); and where a player taps a picture.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "app/Screens.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/ScreenRegistry.h"
#include "core/SessionManager.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Node.h"

namespace gamebench {

inline engine::HeadlessDriver::Options drawingOptions() {
  engine::HeadlessDriver::Options options;
  options.assetRoot = LOLLY_ASSET_DIR;
  options.designSize = designSize;
  options.render = true;
  return options;
}

class GameRun {
 public:
  GameRun() {
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
    driver_.emplace(drawingOptions());
  }
  ~GameRun() {
    driver_.reset();
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::HeadlessDriver& driver() { return *driver_; }
  // Null without a headless GL context.
  engine::GLRenderer* renderer() {
    return driver_->graphics() ? &driver_->graphics()->renderer() : nullptr;
  }
  // Launches the game with `screen` first, every way it draws prepared beforehand as the game's
  // runner does when `prepareDrawing`; false when it did not launch.
  bool launch(const std::string& screen, bool prepareDrawing) {
    return launch([screen] { return createScreenByName(screen); }, prepareDrawing);
  }
  // The same with the first scene made by `first`.
  bool launch(AppDelegate::SceneFactory first, bool prepareDrawing) {
    AppDelegate::setFirstScreen(std::move(first));
    lollyLabMain(nullptr);
    if (prepareDrawing) driver_->prepareDrawing();
    return driver_->launch(*applicationHolder());
  }

 private:
  std::optional<engine::HeadlessDriver> driver_;
};

// The middle of the first visible picture `file`, in world units, where a player taps it; false
// when none shows.
inline bool pictureMiddle(engine::HeadlessDriver& driver, const std::string& file,
                          engine::Vec2& middle) {
  std::vector<engine::Node*> found = driver.findByPicture(file, true);
  if (found.empty()) return false;
  engine::Size size = found.front()->getContentSize();
  engine::Rect box =
      found.front()->getNodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
  middle = {box.getMidX(), box.getMidY()};
  return true;
}

}  // namespace gamebench
