// The real game launched headless on the built asset pack, first on a stand-in for the decorating
// screen: plain sprites of decoration pictures stuck on the candy, listed in the session record's
// placedItems as the decorating screen lists its items. The stand-in hands over to the eating
// screen the way the eat button does.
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
#include "core/HandOver.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/eating/Eating.h"
#include "tests/support/TestPictures.h"

namespace eatingtest {

inline constexpr int kSecond = 60;
inline constexpr float kWidth = 621;
inline constexpr float kHeight = 1104;
// A bite's radius: 0.05 of the visible width.
inline constexpr float kBite = static_cast<float>(0.05 * 621);

class PluginCalls : public ads::PluginObserver {
 public:
  void adCalled(const ads::AdCall& call) override { ads.push_back(call); }
  void reviewCalled(const ads::ReviewCall& call) override { reviews.push_back(call); }

  std::vector<ads::AdCall> ads;
  std::vector<ads::ReviewCall> reviews;
};

// The player's choices for a play.
struct Choices {
  int flavour = 3;
  int shape = 2;
  int stick = 5;
  int theme = 4;
};

// A decoration as the decorating screen leaves it: a picture at a screen position, with a
// listener that, like the placed items' own, refuses touches while the candy is being eaten.
struct Decoration {
  std::string picture;
  engine::Vec2 at;
  float scale = 1;
};

class EatingTest : public ::testing::Test {
 protected:
  EatingTest() { ads::AdPlugins::addObserver(&calls); }
  ~EatingTest() override {
    quit();
    ads::AdPlugins::removeObserver(&calls);
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  // A fresh start of the app on the stand-in decorating screen with these decorations; the eating
  // screen is then asked for at once and runs after its 0.5 s move-in.
  void start(const std::vector<Decoration>& decorations = {}, Choices choices = {},
             bool render = false, bool waitForMoveIn = true) {
    quit();
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
    calls.ads.clear();
    calls.reviews.clear();
    engine::HeadlessDriver::Options options;
    options.dataDir = data.path();
    options.assetRoot = LOLLY_ASSET_DIR;
    options.render = render;
    driver = std::make_unique<engine::HeadlessDriver>(options);
    AppDelegate::setFirstScreen([this, decorations, choices] {
      SessionManager* session = SessionManager::getSharedInstance();
      session->flavour = choices.flavour;
      session->shape = choices.shape;
      session->stick = choices.stick;
      session->theme = choices.theme;
      return decoratingStandIn(decorations);
    });
    lollyLabMain(nullptr);
    ASSERT_TRUE(driver->launch(*applicationHolder()));
    driver->advanceFrames(1);
    handOver(Route::DecorationEat);
    if (!waitForMoveIn) return;
    driver->advanceFrames(kSecond / 2 + 1);
    eating = screen();
    ASSERT_NE(eating, nullptr);
  }

  // Started, and waited until the end buttons are in and the bite listener is installed.
  void startBiting(const std::vector<Decoration>& decorations = {}, Choices choices = {},
                   bool render = false) {
    start(decorations, choices, render);
    advanceToScreenTime(1.1);
  }

  void quit() {
    // The screens go before the session record they read.
    if (driver) {
      engine::Director::getInstance().replaceScene(engine::Scene::create());
      driver->advanceFrames(2);
    }
    driver.reset();
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    eating = nullptr;
  }

  // The eating screen on the running scene, or null.
  Eating* screen() const {
    std::vector<engine::Node*> found = driver->findByClass("Eating");
    return found.empty() ? nullptr : static_cast<Eating*>(found.front());
  }

  // Time since the eating screen started running (it enters when its move-in starts).
  double screenTime() const { return driver->time() - handOverAt; }
  void advanceToScreenTime(double seconds) { driver->advance(seconds - screenTime()); }

  void tap(engine::Vec2 p) { driver->tap(p.x, p.y); }
  void tap(const engine::Node* node) { tap(centreOf(node)); }
  static engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }

  std::vector<std::string> effectsSince(size_t from) const {
    std::vector<std::string> files;
    const auto& audio = driver->audio().calls();
    for (size_t i = from; i < audio.size(); ++i)
      if (audio[i].op == engine::RecordingAudioEngine::Call::Op::PlayEffect)
        files.push_back(audio[i].file);
    return files;
  }
  size_t audioMark() const { return driver->audio().calls().size(); }
  size_t timesPlayed(const std::string& file, size_t from = 0) const {
    size_t n = 0;
    for (const std::string& f : effectsSince(from)) n += f == file;
    return n;
  }

  // Bites taken so far: the stencil's dots after the first one, of no size.
  size_t bites() const { return eating->biteStencil->getPrimitives().size() - 1; }

  std::vector<engine::SceneEvent> replaceRequests() const {
    std::vector<engine::SceneEvent> out;
    for (const auto& e : driver->sceneEvents())
      if (e.kind == engine::SceneEvent::Kind::Replace) out.push_back(e);
    return out;
  }

  // Touches each decoration's listener was offered.
  std::vector<int> offered;

  testsupport::TempFolder data;
  PluginCalls calls;
  std::unique_ptr<engine::HeadlessDriver> driver;
  Eating* eating = nullptr;
  // The driver's clock when the eating screen started: one frame after launch.
  double handOverAt = 1.0 / 60;

 private:
  engine::Scene* decoratingStandIn(const std::vector<Decoration>& decorations) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    offered.assign(decorations.size(), 0);
    SessionManager* session = SessionManager::getSharedInstance();
    for (size_t i = 0; i < decorations.size(); ++i) {
      engine::Sprite* item = engine::Sprite::create(decorations[i].picture);
      item->setPosition(decorations[i].at);
      item->setScale(decorations[i].scale);
      layer->addChild(item, 3);
      auto* listener = engine::EventListenerTouchOneByOne::create();
      listener->setSwallowTouches(true);
      listener->onTouchBegan = [this, i, item](engine::Touch* touch, engine::Event*) {
        ++offered[i];
        if (SessionManager::getSharedInstance()->eatingMode) return false;
        return item->getBoundingBox().containsPoint(touch->getLocation());
      };
      engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
          listener, item);
      session->placedItems->pushBack(item);
    }
    return scene;
  }
};

}  // namespace eatingtest
