// The real game launched headless on the built asset pack, with the title screen as its first
// scene. A test may launch again in the same data folder, as a player reopening the app does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "scenes/title/MainMenu.h"
#include "tests/support/TestPictures.h"

namespace titletest {

class PluginCalls : public ads::PluginObserver {
 public:
  void adCalled(const ads::AdCall& call) override { ads.push_back(call); }
  void reviewCalled(const ads::ReviewCall& call) override { reviews.push_back(call); }
  void gateAnswered(const ads::GateCall& call) override { gates.push_back(call); }

  std::vector<ads::AdCall> ads;
  std::vector<ads::ReviewCall> reviews;
  std::vector<ads::GateCall> gates;
};

inline constexpr double kFrame = 1.0 / 60;

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() { ads::AdPlugins::addObserver(&calls); }
  ~TitleTest() override {
    quit();
    ads::AdPlugins::removeObserver(&calls);
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  // A fresh start of the app: the process's ad layer and session record start over, the
  // settings are read again from the data folder.
  MainMenu* launch(bool render = false) { return launchWith({}, render); }

  // A launch with these settings written just before the app starts.
  MainMenu* launchWith(const std::vector<std::pair<std::string, bool>>& settings,
                       bool render = false) {
    quit();
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
    calls.ads.clear();
    calls.reviews.clear();
    calls.gates.clear();
    engine::HeadlessDriver::Options options;
    options.dataDir = data.path();
    options.assetRoot = LOLLY_ASSET_DIR;
    options.render = render;
    driver = std::make_unique<engine::HeadlessDriver>(options);
    for (const auto& [key, value] : settings) driver->settings().setBoolForKey(key, value);
    lollyLabMain(nullptr);
    driver->launch(*applicationHolder());
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<MainMenu*>(scene->getChildren().front());
  }

  void quit() {
    driver.reset();
    releaseApplication();
  }

  void advanceTo(double seconds) { driver->advance(seconds - driver->time()); }

  static engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }

  void tap(const engine::Node* node) {
    engine::Vec2 c = centreOf(node);
    driver->tap(c.x, c.y);
  }

  // The effect files played from the audio engine's call `from` on.
  std::vector<std::string> effectsSince(size_t from) const {
    std::vector<std::string> files;
    const auto& audio = driver->audio().calls();
    for (size_t i = from; i < audio.size(); ++i)
      if (audio[i].op == engine::RecordingAudioEngine::Call::Op::PlayEffect)
        files.push_back(audio[i].file);
    return files;
  }

  // "play Sounds/MusicHm.mp3" and "stop" for the music calls from call `from` on.
  std::vector<std::string> musicSince(size_t from) const {
    std::vector<std::string> ops;
    const auto& audio = driver->audio().calls();
    for (size_t i = from; i < audio.size(); ++i) {
      if (audio[i].op == engine::RecordingAudioEngine::Call::Op::PlayMusic)
        ops.push_back("play " + audio[i].file);
      else if (audio[i].op == engine::RecordingAudioEngine::Call::Op::StopMusic)
        ops.push_back("stop");
    }
    return ops;
  }

  size_t audioMark() const { return driver->audio().calls().size(); }
  int adCounter() const { return SessionManager::getSharedInstance()->adCounter; }
  size_t visibleCount(const std::string& picture) const {
    return driver->findByPicture(picture, true).size();
  }

  // Declared first so that the data folder outlives every launch made in it.
  testsupport::TempFolder data;
  PluginCalls calls;
  std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace titletest
