#include "scenes/freezing/FreezingScreen.h"

#include "core/CandyPictures.h"
#include "core/DraggedPiece.h"
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace {

// Where the body's centre sits on the stick, as a fraction of the stick's height from its foot.
constexpr double kCandyOnStick = -0.15;

}  // namespace

engine::Scene* FreezingScreen::createScene() { return createLayerScene<FreezingScreen>(); }

FreezingScreen::~FreezingScreen() { unscheduleAllCallbacks(); }

bool FreezingScreen::init() {
  if (!initScreen()) return false;
  fogOpacity = 0;
  timerCount = 12;
  initilizeBoolean();
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  engine::Sprite* background = engine::Sprite::create("FS_bg.jpg");
  background->setPosition(0.5f * w, 0.5f * h);
  addChild(background, 1);

  fridge = engine::Sprite::create("FS_fridge.png");
  fridge->setPosition(0.5f * w, fractionOf(0.55, h));
  addChild(fridge, 2);

  SessionManager* session = SessionManager::getSharedInstance();
  candyStick = engine::Sprite::create(candy::stickPicture(session->stick));
  candyStick->setPosition(fractionOf(0.52, w), fractionOf(0.3, h));
  candyStick->setScale(0.4f);
  addChild(candyStick, 4);
  // The lolly hangs from its stick: the body is turned so its stick end points up the stick. Our
  // bodies are as tall as the stick or taller, so the body sits low on it; half of the stick or
  // more shows above it, and the lolly reads as a lolly even at this small scale.
  candy = engine::Sprite::create(candy::bodyPicture(session->shape, session->flavour));
  engine::Size stickSize = candyStick->getContentSize();
  candy->setPosition(0.5f * stickSize.width, fractionOf(kCandyOnStick, stickSize.height));
  candy->setRotation(180);
  candyStick->addChild(candy, 11);

  // Touches count only once the first banner is up.
  scheduleOnce([this](float) { loadText1(); }, 0.1f, "loadText1");

  backItem = effects::addBackButton(this, {0.1f, 0.16f}, 3,
                                    [this](engine::Ref* sender) { backButtonPressed(sender); });

  loadDoor();
  engine::Size door = fridgeDoor->getContentSize();
  lightTray = engine::Sprite::create("FS_on_off_light_tray.png");
  lightTray->setPosition(fractionOf(0.62, door.width), fractionOf(0.12, door.height));
  fridgeDoor->addChild(lightTray, 0);
  counterTray = engine::Sprite::create("FS_counter_tray.png");
  counterTray->setPosition(fractionOf(0.3, door.width), fractionOf(0.12, door.height));
  fridgeDoor->addChild(counterTray, 0);
  lightOne();
  light2nd();
  loadPowerButton();
  return true;
}

void FreezingScreen::initilizeBoolean() {
  canTouchStick = true;
  canTouchCandy = true;
  isCandyGrabbed = false;
  isDoorTouchable = false;
  canCloseDoor = true;
  canOpenDoor = false;
}

void FreezingScreen::loadDoor() {
  fridgeDoor = engine::Sprite::create("FS_fridge_door.png");
  // Swung open: its centre on the right edge of the screen.
  fridgeDoor->setPosition(1.0f * visibleSize.width, fractionOf(0.57, visibleSize.height));
  addChild(fridgeDoor, 2);
}

void FreezingScreen::lightOne() {
  redLight = engine::Sprite::create("FS_fridge_red_light.png");
  engine::Size tray = lightTray->getContentSize();
  redLight->setPosition(0.5f * tray.width, fractionOf(0.8, tray.height));
  redLight->setVisible(false);
  lightTray->addChild(redLight, 0);
}

void FreezingScreen::light2nd() {
  greenLight = engine::Sprite::create("FS_fridge_green_light.png");
  engine::Size tray = lightTray->getContentSize();
  greenLight->setPosition(0.5f * tray.width, fractionOf(0.2, tray.height));
  greenLight->setVisible(true);
  lightTray->addChild(greenLight, 0);
}

void FreezingScreen::loadPowerButton() {
  powerButton =
      engine::MenuItemImage::create("FS_power_btn.png", "FS_power_btn.png",
                                    [this](engine::Ref* sender) { PowerButtonPressed(sender); });
  powerButton->setEnabled(false);
  powerMenu = engine::Menu::create(powerButton);
  engine::Size door = fridgeDoor->getContentSize();
  powerMenu->setPosition(fractionOf(0.8, door.width), fractionOf(0.12, door.height));
  fridgeDoor->addChild(powerMenu, 0);
}

void FreezingScreen::loadText1() {
  textBanner = effects::showInstructionBanner(this, "FS_drag_candy_text.png");
  handleTouches();
}

void FreezingScreen::loadText2() {
  textBanner = effects::showInstructionBanner(this, "FS_door_close_text.png");
  isDoorTouchable = true;
}

void FreezingScreen::loadText3() {
  textBanner = effects::showInstructionBanner(this, "FS_power_btn_text.png");
  loadArrowatPos(0.75f, 0.2f);
  powerButton->setEnabled(true);
}

void FreezingScreen::loadText4() {
  textBanner = effects::showInstructionBanner(this, "FS_open_door_text.png");
}

void FreezingScreen::removeText() {
  if (!textBanner) return;
  effects::removeInstructionBanner(textBanner);
  textBanner = nullptr;
}

void FreezingScreen::loadArrowatPos(float, float) { engine::log("arrowLoaded Succesfully"); }

bool FreezingScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Vec2 p = touch->getLocation();
  if (candyStick->getBoundingBox().containsPoint(p) && canTouchStick) {
    Music::playClickSound();
    candyStick->setLocalZOrder(7);
  }
  if (candy->getBoundingBox().containsPoint(candyStick->convertToNodeSpace(p)) && canTouchCandy) {
    Music::playClickSound();
    candy->setLocalZOrder(7);
    isCandyGrabbed = true;
  }
  if (canCloseDoor && fridgeDoor->getBoundingBox().containsPoint(p) && isDoorTouchable) closeDoor();
  if (canOpenDoor && fridgeDoor->getBoundingBox().containsPoint(p) && isDoorTouchable) openDoor();
  return true;
}

// Once grabbed, the lolly follows every drag, wherever it begins, until it is in the fridge: a
// lolly let go below the line stays where it was let go.
void FreezingScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!isCandyGrabbed) return;
  engine::Vec2 p = touch->getLocation();
  if (!dragged_piece::follow(candyStick, p, fractionOf(0.3, visibleSize.height))) return;
  candyStick->setPosition(fridge->getPositionX(), fridgeDoor->getPositionY());
  Music::playSound("Sounds/decorItemSelect.wav");
  removeText();
  scheduleOnce([this](float) { loadText2(); }, 0.1f, "loadText2");
  canTouchStick = false;
  canTouchCandy = false;
  isCandyGrabbed = false;
}

void FreezingScreen::closeDoor() {
  Music::playClickSound();
  Music::playSound("Sounds/fridge_close.wav");
  removeText();
  canCloseDoor = false;
  // The door now shuts over the lolly.
  fridgeDoor->setLocalZOrder(8);
  fridgeDoor->runAction(
      engine::MoveTo::create(2.0f, {0.5f * visibleSize.width, fridgeDoor->getPositionY()}));
  scheduleOnce([this](float) { loadText3(); }, 0.1f, "loadText3");
  scheduleOnce([this](float) { powerButtonEnable(); }, 2.0f, "powerButtonEnable");
}
