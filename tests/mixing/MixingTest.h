// The real game launched headless with the built asset pack, first on one of the mixing stage's
// screens: a fresh ad layer and session record, with the screen's nodes, sounds, log lines and
// screen changes at hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace mixingtest {

inline engine::HeadlessDriver::Options packOptions() {
  engine::HeadlessDriver::Options options;
  options.assetRoot = LOLLY_ASSET_DIR;
  // Launch sets the same; a drawing run needs it for its frame before that.
  options.designSize = designSize;
  return options;
}

class MixingTest : public ::testing::Test {
 protected:
  explicit MixingTest(const engine::HeadlessDriver::Options& options = packOptions())
      : driver(options) {
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
  }
  ~MixingTest() override {
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  void launch(AppDelegate::SceneFactory first) {
    AppDelegate::setFirstScreen(std::move(first));
    lollyLabMain(nullptr);
    ASSERT_TRUE(driver.launch(*applicationHolder()));
    driver.advanceFrames(1);
  }

  // The screen object of the running scene, found by its class name.
  template <class T>
  T* screen(const std::string& className) const {
    std::vector<engine::Node*> found = driver.findByClass(className);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }

  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& call : driver.audio().calls())
      if (call.op == engine::RecordingAudioEngine::Call::Op::PlayEffect) files.push_back(call.file);
    return files;
  }
  size_t timesPlayed(const std::string& file) const {
    std::vector<std::string> files = effectsPlayed();
    return static_cast<size_t>(std::count(files.begin(), files.end(), file));
  }

  std::vector<engine::SceneEvent> replaceRequests() const {
    std::vector<engine::SceneEvent> out;
    for (const auto& e : driver.sceneEvents())
      if (e.kind == engine::SceneEvent::Kind::Replace) out.push_back(e);
    return out;
  }

  engine::HeadlessDriver driver;
};

}  // namespace mixingtest
