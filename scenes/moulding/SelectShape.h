// The shape choice: fifteen mould shapes on a carousel. The screen opens with shapes 15 down to 2
// rolling across and shape 1 coming to rest in the middle; the arrows then roll the carousel to
// the neighbouring shape, and a tap on the shape in the middle stores its number in the session
// record and slides the pouring in. Every touch on the empty screen throws stars under the finger.
#pragma once

#include <string>

#include "core/Screen.h"

namespace engine {
class Menu;
class MenuItemImage;
class ParticleSystem;
}  // namespace engine

class SelectShape : public LayerScreen {
 public:
  static constexpr int kShapes = 15;
  static constexpr int kBackgroundTag = 60;

  static engine::Scene* createScene();

  bool init() override;
  // Lays the background down afresh every time the screen comes on stage.
  void onEnter() override;
  std::string getDescription() const override { return "SelectShape"; }

  void loadBanner();
  void loadMenuItems();
  // One step of the opening roll: the next shape crosses the screen, the last one stops in the
  // middle.
  void rollBackShapes();
  void enableForwardShape();
  // A new shape button for currentShape, off-screen on the side the roll comes from.
  void loadShapes();
  // Takes off the shape menu whose slide out has just ended and lets both arrows work again.
  void removeShape(engine::Menu* finished);

  void shapeButtonPressed(engine::Ref* sender);
  void shapeBackButtonPressed(engine::Ref* sender);
  void shapeForwardButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref* sender);

  engine::Sprite* background = nullptr;
  engine::Sprite* banner = nullptr;
  engine::MenuItemImage* backItem = nullptr;
  engine::MenuItemImage* shapeBackArrow = nullptr;
  engine::MenuItemImage* shapeForwardArrow = nullptr;
  engine::MenuItemImage* shapeItem = nullptr;
  engine::Menu* backMenu = nullptr;
  engine::Menu* shapeBackMenu = nullptr;
  engine::Menu* shapeForwardMenu = nullptr;
  engine::Menu* shapeMenu = nullptr;
  engine::Menu* incomingShapeMenu = nullptr;
  engine::Menu* outgoingShapeMenu = nullptr;
  int currentShape = 0;
  int rollCount = 0;
  bool enterFromLeft = false;
  bool enterFromRight = false;
  engine::ParticleSystem* starBurst = nullptr;

 protected:
  ~SelectShape() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

 private:
  // The button of one shape, alone in a new menu that becomes shapeMenu.
  void createShapeMenu();
  // A point on the carousel's row, x a fraction of the width (-0.5 and 1.5 lie off-screen).
  engine::Vec2 rowPoint(float xFraction) const;
};
