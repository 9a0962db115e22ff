// The freezing screen launched on its own with the built asset pack, and the moves a finger makes
// on it: the lolly into the fridge, the door shut, the power button, the door open again.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ScreenRegistry.h"
#include "core/SettingsKeys.h"
#include "engine/scene/CachedGroup.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/freezing/FreezingScreen.h"
#include "tests/mixing/MixingTest.h"

namespace freezingtest {

// Frames of the simulated clock (60 a second).
constexpr int kSecond = 60;
constexpr float kW = 621;
constexpr float kH = 1104;
// The height the finger must rise above to put the lolly in the fridge.
constexpr float kLine = static_cast<float>(0.3 * kH);

inline int frames(double seconds) { return static_cast<int>(seconds * kSecond + 0.5); }

// Stands in for a screen of another stage that this build may lack: an empty screen that names
// itself, so a hand-over to it can be seen through.
class StandIn : public engine::Layer {
 public:
  explicit StandIn(std::string name) : name_(std::move(name)) {}
  std::string getDescription() const override { return name_; }

 private:
  std::string name_;
};

inline void ensureScreen(const std::string& name) {
  std::vector<std::string> names = screenNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  registerScreen(name, [name] {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::createNode<StandIn>(name));
    return scene;
  });
}

struct Choices {
  int flavour = 3;
  int shape = 4;
  int stick = 5;
};

class FreezingTest : public mixingtest::MixingTest {
 protected:
  using mixingtest::MixingTest::MixingTest;
  void start(Choices choices = {}) {
    launch([choices] {
      SessionManager* session = SessionManager::getSharedInstance();
      session->flavour = choices.flavour;
      session->shape = choices.shape;
      session->stick = choices.stick;
      return FreezingScreen::createScene();
    });
    f = screen<FreezingScreen>("FreezingScreen");
    ASSERT_NE(f, nullptr);
  }
  void muteEffects() { driver.settings().setBoolForKey(settings_keys::kIsSoundMute, true); }

  engine::Vec2 world(engine::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  engine::Vec2 candyCentre() const { return world(f->candy); }
  void tapAt(engine::Vec2 p) { driver.tap(p.x, p.y); }
  // A point on the door that stays on it wherever it stands (open, shut or sliding).
  engine::Vec2 onDoor() const {
    return world(f->fridgeDoor) + engine::Vec2{-0.4f * f->fridgeDoor->getContentSize().width, 0};
  }
  void tapDoor() { tapAt(onDoor()); }
  void tapPower() { tapAt(world(f->powerButton)); }
  void tapBack() { tapAt(world(f->backItem)); }

  // Waits out the first 0.1 s, after which the screen takes touches.
  void waitForTouches() { driver.advanceFrames(6); }
  // The finger goes down on the lolly, rises to `to` and is lifted there.
  void dragCandy(engine::Vec2 to) {
    engine::Vec2 from = candyCentre();
    driver.touchDown(from.x, from.y);
    driver.advanceFrames(1);
    driver.touchMove(to.x, to.y);
    driver.advanceFrames(1);
    driver.touchUp(to.x, to.y);
  }
  // The lolly in the fridge and the door's banner up.
  void putCandyIn() {
    waitForTouches();
    dragCandy({kW / 2, 700});
    driver.advanceFrames(frames(0.1) + 1);
    ASSERT_TRUE(f->isDoorTouchable);
  }
  // The door tapped shut and the power button's banner up (the door still slides).
  void shutDoor() {
    putCandyIn();
    tapDoor();
    ASSERT_FALSE(f->canCloseDoor);
    driver.advanceFrames(frames(0.1));
    ASSERT_TRUE(f->powerButton->isEnabled());
  }
  // Power pressed once the door has come to rest; returns with the press just made.
  void startFreezing() {
    shutDoor();
    driver.advanceFrames(2 * kSecond);
    tapPower();
    ASSERT_TRUE(f->redLight->isVisible());
  }
  // Right after the thirteenth tick: the clock reads 00:00 and the door may be opened.
  void freezeToTheEnd() {
    startFreezing();
    driver.advanceFrames(13 * frames(0.7));
    ASSERT_TRUE(f->canOpenDoor);
  }

  // The clock's digits read left to right, "00:12" and so on.
  std::string clockReading() const {
    std::vector<engine::Node*> places = f->counterTray->getChildren();
    std::sort(places.begin(), places.end(), [](engine::Node* a, engine::Node* b) {
      return a->getPositionX() < b->getPositionX();
    });
    std::string text;
    for (engine::Node* digit : places) {
      std::string picture = digit->getPictureFile();
      text += picture == "FS_count-dots.png" ? ":" : picture.substr(9, 1);
    }
    return text;
  }
  std::vector<engine::Node*> fogLayers() const {
    std::vector<engine::Node*> layers;
    if (!f->fogPile) return layers;
    for (engine::Node* child : f->fogPile->getChildren())
      if (child->getPictureFile() == "FS_door_fog.png") layers.push_back(child);
    return layers;
  }
  std::vector<engine::Node*> banners(const std::string& picture) const {
    return driver.findByPicture(picture);
  }

  FreezingScreen* f = nullptr;
};

}  // namespace freezingtest
