// The mixing screen launched on its own, with the cube, lid and power button moves a finger makes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/mixing/Grinding.h"
#include "tests/mixing/MixingTest.h"

namespace mixingtest {

enum Kind { Ice = 1, Sugar = 2 };

inline const char* cubePicture(Kind kind) {
  return kind == Ice ? "G_ice_cube.png" : "G_sugar_cube.png";
}
inline const char* kindName(Kind kind) { return kind == Ice ? "ice" : "sugar"; }

// Frames of the simulated clock (60 a second).
constexpr int kSecond = 60;
// A height well above the drop line, which lies 0.65 of the jug's height above its centre.
constexpr float kHigh = 950;

class GrindingTest : public MixingTest {
 protected:
  void start(int flavour = 7) {
    launch([flavour] {
      SessionManager::getSharedInstance()->flavour = flavour;
      return Grinding::createScene();
    });
    g = screen<Grinding>("Grinding");
    ASSERT_NE(g, nullptr);
  }

  engine::Vec2 bowl(Kind kind) const {
    return (kind == Ice ? g->iceBowl : g->sugarBowl)->getPosition();
  }
  engine::ProgressTimer* bar(Kind kind) const {
    return kind == Ice ? g->iceProgressBar : g->sugarProgressBar;
  }
  engine::Sprite* tray(Kind kind) const {
    return kind == Ice ? g->iceProgressTray : g->sugarProgressTray;
  }
  float dropLine() const {
    return g->jug->getPositionY() + 0.65f * g->jug->getContentSize().height;
  }

  // Cubes lying in the jug, in the order they arrived.
  std::vector<engine::Sprite*> cubesInJug(Kind kind) const {
    std::vector<engine::Sprite*> cubes;
    for (engine::Node* child : g->fruitsInJug->getChildren())
      if (child->getPictureFile() == cubePicture(kind))
        cubes.push_back(static_cast<engine::Sprite*>(child));
    return cubes;
  }
  // Cubes on the screen itself: the one under the finger or on its way back or into the jug.
  size_t looseCubes() const {
    size_t n = 0;
    for (engine::Node* child : g->getChildren())
      n += child->getPictureFile() == cubePicture(Ice) ||
           child->getPictureFile() == cubePicture(Sugar);
    return n;
  }

  // The finger goes down on the bowl, then moves to `to` and stays there.
  void grabAndMove(Kind kind, engine::Vec2 to) {
    engine::Vec2 from = bowl(kind);
    driver.touchDown(from.x, from.y);
    driver.advanceFrames(1);
    driver.touchMove(to.x, to.y);
  }
  // A cube lifted straight up from its bowl past the drop line and let go.
  void dropCube(Kind kind) {
    grabAndMove(kind, {bowl(kind).x, kHigh});
    driver.advanceFrames(1);
    driver.touchUp(bowl(kind).x, kHigh);
  }
  // Drops and waits out the lock after the drop.
  void addCubes(const std::vector<Kind>& kinds) {
    for (Kind kind : kinds) {
      dropCube(kind);
      driver.advanceFrames(2 * kSecond + 5);
    }
  }
  std::vector<Kind> nineCubesThen(Kind last) const {
    Kind other = last == Ice ? Sugar : Ice;
    return {other, last, other, last, other, last, other, last, other};
  }

  // Where the lid comes to rest: above the right end of the rim.
  engine::Vec2 lidRest() const {
    engine::Size rim = g->jugUpper->getContentSize();
    return g->jugUpper->getPosition() + engine::Vec2{0.5f * rim.width, rim.height};
  }
  // Both bars full, the lid slid in and the hint hand on it.
  void fillAndWaitForLid() {
    addCubes(nineCubesThen(Ice));
    dropCube(Ice);
    driver.advanceFrames(3 * kSecond + 2);
    ASSERT_NE(g->jugLid, nullptr);
    ASSERT_NE(g->hintHand, nullptr);
  }
  // The lid dragged from its resting place onto the jug.
  void putLidOn() {
    engine::Vec2 from = g->jugLid->getPosition();
    driver.touchDown(from.x, from.y);
    driver.advanceFrames(1);
    driver.touchMove(g->jug->getPositionX(), g->jug->getPositionY());
    driver.advanceFrames(1);
    driver.touchUp(g->jug->getPositionX(), g->jug->getPositionY());
  }
  engine::Vec2 worldCentre(engine::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  void pressPower() {
    engine::Vec2 p = worldCentre(g->powerButton);
    driver.tap(p.x, p.y);
  }
  void pressBack() {
    engine::Vec2 p = worldCentre(g->backItem);
    driver.tap(p.x, p.y);
  }
  // Filled, lid on, power enabled.
  void getReady() {
    fillAndWaitForLid();
    putLidOn();
    driver.advanceFrames(kSecond / 5 + 1);
    ASSERT_TRUE(g->powerButton->isEnabled());
  }

  Grinding* g = nullptr;
};

}  // namespace mixingtest
