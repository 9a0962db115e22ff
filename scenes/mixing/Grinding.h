// The mixing screen: ice and sugar cubes are dragged from their bowls into the jug one at a time
// while the progress trays slide in to show each bar rise; after the tenth cube the lid arrives,
// is dragged onto the jug, and the power button grinds the mixture before the shape choice
// follows by itself. Every step is a flag or counter here, moved on by touches and timed steps.
#pragma once

#include <string>

#include "core/Screen.h"

namespace engine {
class MenuItemImage;
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

class Grinding : public LayerScreen {
 public:
  // A new scene holding the screen as its only layer.
  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "Grinding"; }

  void loadItems();

  void _iceCubeInJuicerAnim();
  void _sugarCubeInJuicerAnim();
  void _increaseIceCubeProgressBar();
  void _increaseSugarCubeProgressBar();
  void _enablePickCubeFromAnyBowl();
  void _destroyPickedCube();
  void _checkAndAppearJugLid();

  void loadJugLid();
  void loadArrowCall();
  // A new hint hand at the point (fractions of the visible size); an earlier one stays.
  void loadArrowatPos(float x, float y);
  void loadText();
  void startButtonPressed(engine::Ref* sender);
  void iceAnimCompleted();
  void forwardButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref* sender);

  engine::Sprite* jug = nullptr;
  engine::Sprite* jugUpper = nullptr;
  engine::Sprite* fruitsInJug = nullptr;
  engine::MenuItemImage* powerButton = nullptr;
  engine::MenuItemImage* backItem = nullptr;
  engine::Sprite* iceBowl = nullptr;
  engine::Sprite* sugarBowl = nullptr;
  engine::Sprite* pickedCube = nullptr;
  engine::Sprite* iceProgressTray = nullptr;
  engine::Sprite* sugarProgressTray = nullptr;
  engine::ProgressTimer* iceProgressBar = nullptr;
  engine::ProgressTimer* sugarProgressBar = nullptr;
  engine::ParticleSystem* iceCubeParticle = nullptr;
  engine::ParticleSystem* sugarCubeParticle = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  engine::Sprite* jugLid = nullptr;
  engine::Sprite* grindingLiquid = nullptr;
  engine::Sprite* hintHand = nullptr;
  // 0 none, 1 ice cube, 2 sugar cube.
  int pickedCubeType = 0;
  bool isCubeDragging = false;
  bool canPickCube = true;
  bool isLidTouched = false;
  bool isLidMovable = false;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

 private:
  void pickCube(int type, const char* picture, engine::Vec2 p);
  // The flight of the picked cube into the jug, the tray sliding in and out, the cube that will
  // lie in the jug and its puff; the bar rises 1.0 s later.
  void dropCube(int type);
  void raiseBar(engine::ProgressTimer* bar, const char* sound, engine::ParticleSystem* puff);
  void placeLid();
};
