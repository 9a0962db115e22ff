// The lid, the power button, the grinding and the two ways off the screen.
#include "core/Fractions.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/PlayHistory.h"
#include "core/SessionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/mixing/Grinding.h"

namespace {

// Five frames of 0.3 s shown four times make the grinding last 6 seconds.
constexpr int kGrindingFrames = 5;
constexpr float kGrindingFrameTime = 0.3f;
constexpr unsigned kGrindingRounds = 4;

// Frames count from 1: flavour 2 and frame 3 give "G_grinding_liquid2-3.png".
std::string liquidPicture(int flavour, int frame) {
  return "G_grinding_liquid" + std::to_string(flavour) + "-" + std::to_string(frame) + ".png";
}

}  // namespace

void Grinding::loadJugLid() {
  jugLid = engine::Sprite::create("G_jug_cap.png");
  engine::Size rim = jugUpper->getContentSize();
  // The lid waits off to the upper right of the jug, level with the right edge of its upper part,
  // and slides in from one screen width further right. The hint comes at 1.0 s, after the
  // half-second slide is over.
  engine::Vec2 rest{jugUpper->getPositionX() + 0.5f * rim.width,
                    jugUpper->getPositionY() + rim.height};
  jugLid->setPosition(rest.x + visibleSize.width, rest.y);
  addChild(jugLid, 0);
  jugLid->runAction(engine::MoveTo::create(0.5f, rest));
  scheduleOnce([this](float) { loadArrowCall(); }, 1.0f, "loadArrowCall");
}

void Grinding::loadArrowCall() {
  // The hint takes fractions of the visible size, so the lid's current position is divided by it.
  loadArrowatPos(jugLid->getPositionX() / visibleSize.width,
                 jugLid->getPositionY() / visibleSize.height);
}

void Grinding::loadArrowatPos(float x, float y) {
  LayerScreen::loadArrowatPos(x, y);
  // Keeps the newest hand within reach, so that touching the lid or starting the grinding can hide
  // it.
  hintHand = hand;
}

void Grinding::placeLid() {
  // The lid snaps into place wherever the finger let it meet the jug. Clearing isLidMovable below
  // ends the drag, so the next move neither shifts it nor places it again.
  jugLid->setPosition(
      jugUpper->getPositionX(),
      jugUpper->getPositionY() + fractionOf(0.45, jugUpper->getContentSize().height));
  starBurst->setPosition(jugLid->getPosition());
  starBurst->resetSystem();
  Music::playSound("Sounds/decorItemSelect.wav");
  isLidMovable = false;
  scheduleOnce([this](float) { loadText(); }, 0.2f, "loadText");
}

void Grinding::loadText() {
  powerButton->setEnabled(true);
  engine::Size jugSize = jug->getContentSize();
  engine::Size buttonSize = powerButton->getContentSize();
  // The button's position counts from the jug's lower left corner, so that corner is found first.
  // With the jug centred at 550 and 400 wide, and a button 60 wide at 164.8, left is 350 + 164.8 -
  // 30 = 484.8. This holds while the jug is unscaled.
  float left = jug->getPositionX() - 0.5f * jugSize.width + powerButton->getPositionX() -
               0.5f * buttonSize.width;
  float bottom = jug->getPositionY() - 0.5f * jugSize.height + powerButton->getPositionY() -
                 0.5f * buttonSize.height;
  loadArrowatPos(static_cast<float>(left / visibleSize.width + 0.04), bottom / visibleSize.height);
}

void Grinding::startButtonPressed(engine::Ref*) {
  SessionManager::getSharedInstance()->loadAd();
  Music::playSound("Sounds/click2.wav");
  Music::playSound("Sounds/mixer.wav");
  // Both buttons are disabled for the whole run, so grinding can neither be started twice nor be
  // left halfway.
  powerButton->setEnabled(false);
  fruitsInJug->setVisible(false);
  backItem->setEnabled(false);
  if (hintHand) hintHand->setVisible(false);

  int flavour = SessionManager::getSharedInstance()->flavour;
  grindingLiquid = engine::Sprite::create(liquidPicture(flavour, 1));
  engine::Size jugSize = jug->getContentSize();
  // The liquid takes the same place and drawing order as the fruit picture just hidden.
  grindingLiquid->setPosition(fractionOf(0.42, jugSize.width), fractionOf(0.65, jugSize.height));
  jug->addChild(grindingLiquid, -1);

  engine::Animation* animation = engine::Animation::create();
  for (int frame = 1; frame <= kGrindingFrames; ++frame)
    animation->addSpriteFrameWithFile(liquidPicture(flavour, frame));
  animation->setDelayPerUnit(kGrindingFrameTime);
  animation->setRestoreOriginalFrame(true);
  // The callback is last in the sequence, so iceAnimCompleted runs only after all the rounds.
  grindingLiquid->runAction(engine::Sequence::create(
      engine::Repeat::create(engine::Animate::create(animation), kGrindingRounds),
      engine::CallFunc::create([this] { iceAnimCompleted(); })));

  // Disabled, the button shows its normal picture, which now looks pressed.
  powerButton->setNormalImage(engine::Sprite::create("G_jug_power_btn_pressed.png"));
  powerButton->setSelectedImage(engine::Sprite::create("G_jug_power_btn.png"));
}

// The power button gets its usual pictures back but stays disabled, so the mixture is ground once.
// Only the back button is enabled again.
void Grinding::iceAnimCompleted() {
  powerButton->setNormalImage(engine::Sprite::create("G_jug_power_btn.png"));
  powerButton->setSelectedImage(engine::Sprite::create("G_jug_power_btn_pressed.png"));
  backItem->setEnabled(true);
  grindingLiquid->setTexture(liquidPicture(SessionManager::getSharedInstance()->flavour, 1));
  // backButtonPressed cancels this step by its key, so the two strings must stay the same. The
  // sender passed here is ignored.
  scheduleOnce([this](float) { forwardButtonPressed(this); }, 0.1f, "forwardButtonPressed");
}

void Grinding::forwardButtonPressed(engine::Ref*) {
  Music::playClickSound();
  Music::stopAllSoundEffects();
  handOver(Route::GrindingForward);
}

void Grinding::backButtonPressed(engine::Ref*) {
  // Back in the moment between the grinding and the move on wins: the screen still runs its
  // timers while the flavour choice slides in, and must not then go forward after all.
  unschedule("forwardButtonPressed");
  SessionManager::getSharedInstance()->loadAd();
  if (isSecondTimePlay()) SessionManager::getSharedInstance()->loadChartboost();
  Music::playClickSound();
  handOver(Route::GrindingBack);
}
