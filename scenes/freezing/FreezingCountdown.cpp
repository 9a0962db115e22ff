// The power button, the freezing (shaking, fog, the clock), opening the door, the frozen lolly
// coming out and the two ways off the screen.
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/PlayHistory.h"
#include "core/SessionManager.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/CachedGroup.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "scenes/freezing/FreezingScreen.h"

namespace {

// Fog and clock share this tick and start on the same press. From first run to last the fog takes
// 5 gaps, 3.5 s, and the clock 12 gaps, 8.4 s, so the glass is fully clouded well before the door
// can be opened.
constexpr float kTick = 0.7f;
// Six fog layers (opacity 0 to 100) and thirteen clock readings (00:12 to 00:00), a tick apart.
constexpr unsigned kFogLayers = 6;
constexpr unsigned kClockReadings = 13;
constexpr double kTensPlace = 0.635;
constexpr double kUnitsPlace = 0.8;

std::string digitPicture(int digit) { return "FS_count-" + std::to_string(digit) + ".png"; }

// 0.05 s to each side, 100 times: 10.0 s of shaking.
engine::Action* shake() {
  return engine::Repeat::create(engine::Sequence::create(engine::RotateTo::create(0.05f, -0.5f),
                                                         engine::RotateTo::create(0.05f, 0.5f)),
                                100);
}

}  // namespace

// Swaps the lights and starts two repeating timers, fog and clock. The clock's last reading calls
// active2ndTouch, which swaps the lights back and allows the door to open.
void FreezingScreen::PowerButtonPressed(engine::Ref*) {
  SessionManager::getSharedInstance()->loadAd();
  Music::playSound("Sounds/click2.wav");
  redLight->setVisible(true);
  greenLight->setVisible(false);
  // The count is of repeats after the first run, hence one less than the layers: 5 for 6.
  schedule([this](float) { loadFogDoor(); }, kTick, kFogLayers - 1, 0, "loadFogDoor");
  fridgeAnimation();
  schedule([this](float) { loadTimer(); }, kTick, kClockReadings - 1, 0, "loadTimer");
  removeText();
  // Pressed before the door has finished closing, the button must not come back on when it has.
  unschedule("powerButtonEnable");
  powerButton->setEnabled(false);
}

void FreezingScreen::powerButtonEnable() { powerButton->setEnabled(true); }

// Fridge and door get a shake each with the same timing, so they tilt together. The stick's full
// turn ends after 9.0 s, a little before the shaking, back at its starting angle.
void FreezingScreen::fridgeAnimation() {
  Music::playSound("Sounds/freezing.wav");
  fridge->runAction(shake());
  fridgeDoor->runAction(shake());
  candyStick->runAction(engine::RotateBy::create(9.0f, -360));
  powerButton->setEnabled(false);
}

// Each run lays a further sprite over the earlier ones instead of changing one, so the fog builds
// up from opacities 0, 20, 40 and on to 100.
void FreezingScreen::loadFogDoor() {
  doorFog = engine::Sprite::create("FS_door_fog.png");
  engine::Size door = fridgeDoor->getContentSize();
  doorFog->setPosition(0.5f * door.width, fractionOf(0.58, door.height));
  doorFog->setOpacity(static_cast<uint8_t>(fogOpacity));
  doorFog->setScale(1.1f);
  if (!fogPile) {
    fogPile = engine::CachedGroup::create();
    // Behind the door's own picture: the fog clouds its glass from inside.
    fridgeDoor->addChild(fogPile, -1);
  }
  fogPile->addChild(doorFog);
  // Only an exact match ends the timer here, so fogOpacity has to start at a multiple of 20 no
  // higher than 100.
  if (fogOpacity == 100) unschedule("loadFogDoor");
  fogOpacity += 20;
}

// Only digits that change are replaced. 12 builds 00:12; 11 and 10 change the last digit to 1 and
// 0; 9 also turns the tens into 0; from 8 down just the last digit changes. At 0 the door is
// unlocked.
void FreezingScreen::loadTimer() {
  Music::playSound("Sounds/time_count.wav");
  powerButton->setEnabled(false);
  const int n = timerCount;
  if (n == 12) {
    countDigit1 = addDigit(digitPicture(0), 0.2);
    countDigit2 = addDigit(digitPicture(0), 0.36);
    addDigit("FS_count-dots.png", 0.5);
    countDigit3 = addDigit(digitPicture(1), kTensPlace);
    countDigit4 = addDigit(digitPicture(2), kUnitsPlace);
  } else if (n == 9) {
    replaceDigit(countDigit3, 0, kTensPlace);
    replaceDigit(countDigit4, 9, kUnitsPlace);
  } else {
    replaceDigit(countDigit4, n % 10, kUnitsPlace);
  }
  if (n == 0) active2ndTouch();
  --timerCount;
}

engine::Sprite* FreezingScreen::addDigit(const std::string& picture, double x) {
  engine::Sprite* digit = engine::Sprite::create(picture);
  engine::Size tray = counterTray->getContentSize();
  digit->setPosition(fractionOf(x, tray.width), 0.5f * tray.height);
  counterTray->addChild(digit);
  return digit;
}

// Takes the member by reference: once the old sprite is removed the member must point at its
// successor, or the next tick would remove a sprite already gone.
void FreezingScreen::replaceDigit(engine::Sprite*& digit, int value, double x) {
  if (digit) digit->removeFromParentAndCleanup(true);
  digit = addDigit(digitPicture(value), x);
}

void FreezingScreen::active2ndTouch() {
  Music::playSound("Sounds/fridge_end.wav");
  scheduleOnce([this](float) { loadText4(); }, 0.5f, "loadText4");
  canOpenDoor = true;
  redLight->setVisible(false);
  greenLight->setVisible(true);
}

// The candy and the forward button both wait 2.0 s, the length of the door's slide. The flags are
// cleared at once rather than when it ends, so canOpenDoor is already false while the door is
// moving.
void FreezingScreen::openDoor() {
  Music::playClickSound();
  Music::playSound("Sounds/fridge_close.wav");
  removeText();
  fridgeDoor->setLocalZOrder(8);
  fridgeDoor->runAction(engine::MoveTo::create(
      2.0f, {fractionOf(0.9, visibleSize.width), fridgeDoor->getPositionY()}));
  scheduleOnce([this](float) { moveCandyAfterFreeze(); }, 2.0f, "moveCandyAfterFreeze");
  scheduleOnce([this](float) { loadForwardButton(); }, 2.0f, "loadForwardButton");
  isDoorTouchable = false;
  canOpenDoor = false;
  isCandyGrabbed = false;
  powerMenu->setEnabled(false);
}

void FreezingScreen::moveCandyAfterFreeze() {
  Music::playSound("Sounds/CandyOut.wav");
  candyStick->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(
      1.0f, {0.5f * visibleSize.width, fractionOf(0.3, visibleSize.height)})));
}

// The button can be pressed as soon as it appears, while the candy is still in its 1.0 s move.
void FreezingScreen::loadForwardButton() {
  forwardItem = engine::MenuItemImage::create(
      "NextBtn.png", "NextBtn.png", [this](engine::Ref* sender) { forwardButtonPressed(sender); });
  forwardMenu = engine::Menu::create(forwardItem);
  forwardMenu->setPosition(fractionOf(0.9, visibleSize.width),
                           fractionOf(0.16, visibleSize.height));
  addChild(forwardMenu, 2);
  forwardMenu->setVisible(true);
  forwardMenu->setEnabled(true);
  forwardItem->runAction(effects::attentionPulse());
}

void FreezingScreen::forwardButtonPressed(engine::Ref*) {
  Music::playClickSound();
  handOver(Route::FreezingForward);
  SessionManager::getSharedInstance()->loadAd();
  if (isSecondTimePlay()) SessionManager::getSharedInstance()->loadUnityAds();
}

void FreezingScreen::backButtonPressed(engine::Ref*) {
  Music::playClickSound();
  SessionManager::getSharedInstance()->loadAd();
  handOver(Route::FreezingBack);
}
