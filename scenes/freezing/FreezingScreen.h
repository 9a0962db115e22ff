// The freezing screen: the lolly made so far stands on its stick in front of an open fridge. The
// player drags it up into the fridge, taps the door shut and presses the power button on the
// door; the fridge shakes and hums, fog builds up behind the door's glass and the door's clock
// counts 00:12 down to 00:00. Then a tap swings the door open, the frozen lolly bounces out and
// a forward button leads to decorating. Every step is a flag or counter here, moved on by touches
// and timed steps; banners at the top say what to do next.
#pragma once

#include <string>

#include "core/Screen.h"

namespace engine {
class CachedGroup;
class Menu;
class MenuItemImage;
}  // namespace engine

class FreezingScreen : public LayerScreen {
 public:
  // A new scene holding the screen as its only layer.
  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "FreezingScreen"; }

  void initilizeBoolean();
  void loadDoor();
  void lightOne();
  void light2nd();
  void loadPowerButton();

  void loadText1();
  void loadText2();
  void loadText3();
  void loadText4();
  void removeText();
  // On this screen no hand is shown: only the line is logged.
  void loadArrowatPos(float x, float y);

  void PowerButtonPressed(engine::Ref* sender);
  void powerButtonEnable();
  void fridgeAnimation();
  void loadFogDoor();

  void loadTimer();
  void active2ndTouch();
  void moveCandyAfterFreeze();
  void loadForwardButton();
  void forwardButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref* sender);

  engine::Sprite* fridge = nullptr;
  engine::Sprite* fridgeDoor = nullptr;
  engine::Sprite* candyStick = nullptr;
  engine::Sprite* candy = nullptr;
  engine::Sprite* lightTray = nullptr;
  engine::Sprite* redLight = nullptr;
  engine::Sprite* greenLight = nullptr;
  engine::Sprite* counterTray = nullptr;
  engine::MenuItemImage* powerButton = nullptr;
  engine::Menu* powerMenu = nullptr;
  engine::MenuItemImage* backItem = nullptr;
  engine::Sprite* textBanner = nullptr;
  // The fog layers pile up here, drawn as one picture: the door shakes them all alike.
  engine::CachedGroup* fogPile = nullptr;
  engine::Sprite* doorFog = nullptr;
  // Opacity (0 to 255) of the next fog layer.
  float fogOpacity = 0;
  // The value the clock's next tick shows.
  int timerCount = 12;
  engine::Sprite* countDigit1 = nullptr;
  engine::Sprite* countDigit2 = nullptr;
  engine::Sprite* countDigit3 = nullptr;
  engine::Sprite* countDigit4 = nullptr;
  engine::MenuItemImage* forwardItem = nullptr;
  engine::Menu* forwardMenu = nullptr;
  bool canTouchStick = true;
  bool canTouchCandy = true;
  bool isCandyGrabbed = false;
  bool isDoorTouchable = false;
  bool canCloseDoor = true;
  bool canOpenDoor = false;

 protected:
  ~FreezingScreen() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

 private:
  void closeDoor();
  void openDoor();
  // A clock digit on the counter tray at its place (a fraction of the tray's width).
  engine::Sprite* addDigit(const std::string& picture, double x);
  // Takes the digit sprite off the tray and puts the new digit's picture in its place.
  void replaceDigit(engine::Sprite*& digit, int value, double x);
};
