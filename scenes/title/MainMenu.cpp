/*
 * Builds the title screen as a chain in which one loader adds its sprites and then calls or
 * schedules the next, so the play and settings buttons arrive about 2.5 s after init. Later steps
 * use the sprite and menu pointers that earlier ones stored, so the order matters. Once the chain
 * has ended, the two candies keep pulsing through timers that renew themselves. Button presses
 * meet in MainMenuButtonClick, which passes settings tags on and leaves the screen for play.
 */
#include "scenes/title/MainMenu.h"

#include "core/Effects.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Lens3D.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Waves3D.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"

engine::Scene* MainMenu::createScene() { return createLayerScene<MainMenu>(); }

bool MainMenu::init() {
  if (!initScreen()) return false;
  SessionManager::getSharedInstance()->loadAdmobBanner();
  Music::playBackgrongInGameMusic();
  // Both bursts exist before the button chain starts, because the touch and button handlers use
  // them without a null check.
  starBurst = effects::createStarBurst(this, 10);
  balloonBurst = effects::createBalloonBurst(this, 4);

  engine::Sprite* background = engine::Sprite::create("MM_bg.jpg");
  background->setPosition(at(0.5f, 0.5f));
  addChild(background, 0);
  fan = engine::Sprite::create("MM_fan.png");
  fan->setPosition(at(0.5f, 0.7f));
  addChild(fan, 0);
  engine::Sprite* shade = engine::Sprite::create("MM_shade.png");
  shade->setPosition(at(0.5f, 0.94f));
  addChild(shade, 0);
  // The rotation is relative, so repeating it gives a steady turn: 35 degrees in 0.6 s is a full
  // circle in about 6.2 s.
  fan->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.6f, -35.0f)));

  loadCandyBack();
  handleTouches();
  return true;
}

void MainMenu::loadCandyBack() {
  Music::playSound("Sounds/itemPopOut.wav");
  candyBack = engine::Sprite::create("MM_candy_back.png");
  candyBack->setPosition(at(0.5f, 0.57f));
  candyBack->setScale(0.0f);
  addChild(candyBack, 2);
  runHeartbeatAnim(candyBack);
  // One round lasts 1.75 s and its two turns cancel out, so the candy rocks without drifting from
  // its starting angle.
  candyBack->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateBy::create(0.5f, 30.0f), engine::DelayTime::create(0.5f),
      engine::RotateBy::create(0.25f, -30.0f), engine::DelayTime::create(0.5f))));
  // Counted from here, the first candy comes at 0.5 s, the second at 1.5 s, the disc at 2.0 s and
  // the play button at 2.5 s.
  scheduleOnce([this](float) { loadCandy1(); }, 0.5f, "loadCandy1");
  loadLogoRibbon();
}

void MainMenu::loadLogoRibbon() {
  logoRibbon = engine::Sprite::create("MM_logo_ribn.png");
  logoRibbon->setPosition(at(0.5f, 0.493f));
  // The wave and lens actions bend a grid, so the ribbon is wrapped in a NodeGrid and the actions
  // run on that, not on the sprite.
  ribbonGrid = engine::NodeGrid::create();
  ribbonGrid->addChild(logoRibbon);
  addChild(ribbonGrid, 5);
  runRibbonAnimation();
}

void MainMenu::runRibbonAnimation() {
  ribbonGrid->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::Waves3D::create(20.0f, {15, 10}, 20, 20.0f),
                               engine::Lens3D::create(2.0f, {32, 24}, {100, 180}, 150.0f))));
}

void MainMenu::loadCandy1() {
  Music::playSound("Sounds/loadCandy.wav");
  candy1 = engine::Sprite::create("MM_candy1.png");
  candy1->setPosition(at(0.642f, 0.595f));
  addChild(candy1, 4);
  scheduleOnce([this](float) { loadCandy2(); }, 1.0f, "loadCandy2");
}

void MainMenu::loadCandy2() {
  Music::playSound("Sounds/loadCandy.wav");
  candy2 = engine::Sprite::create("MM_candy2.png");
  candy2->setPosition(at(0.367f, 0.623f));
  addChild(candy2, 3);
  scheduleOnce([this](float) { loadPlaySpinner(); }, 0.5f, "loadPlaySpinner");
}

void MainMenu::loadPlaySpinner() {
  playSpinner = engine::Sprite::create("MM_play_back.png");
  playSpinner->setPosition(at(0.5f, 0.17f));
  playSpinner->setScale(0.0f);
  addChild(playSpinner, 1);
  runHeartbeatAnim(playSpinner);
  loadPlaySpinnerAnim();
}

void MainMenu::loadPlaySpinnerAnim() {
  playSpinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.3f, -35.0f)));
  scheduleOnce([this](float) { loadPlayBtn(); }, 0.5f, "loadPlayBtn");
}

// Adds the play button and all the settings buttons in one call. A press makes the six settings
// menus hop, so they must exist before any button can be touched.
void MainMenu::loadPlayBtn() {
  Music::playSound("Sounds/play_button.mp3");
  playButton =
      engine::MenuItemImage::create("MM_play_btn.png", "MM_play_btn.png",
                                    [this](engine::Ref* sender) { MainMenuButtonClick(sender); });
  playButton->setTag(kPlayTag);
  playButton->setPosition(at(0.5f, 0.17f));
  playMenu = engine::Menu::create(playButton);
  // With the menu at the origin, the button's own position is its screen position, right over the
  // disc.
  playMenu->setPosition(0, 0);
  addChild(playMenu, 2);
  playButton->runAction(effects::bouncePulse());

  loadMusicButton();
  loadSoundButton();
  loadRateusButton();
  loadRemoveAdsButton();
  animateCandies();
}

void MainMenu::animateCandies() {
  scheduleOnce([this](float) { animateCandy1(); }, 2.0f, "animateCandy1");
  scheduleOnce([this](float) { animateCandy2(); }, 2.0f, "animateCandy2");
}

// Renewing both timers from each pulse does not multiply them: the other candy's waiting timer
// keeps its time, and only the one that has just fired is set again.
void MainMenu::animateCandy1() {
  runHeartbeatAnim(candy1);
  animateCandies();
}

void MainMenu::animateCandy2() {
  runHeartbeatAnim(candy2);
  animateCandies();
}

void MainMenu::MainMenuButtonClick(engine::Ref* sender) {
  Music::playClickSound();
  SessionManager::getSharedInstance()->loadAd();
  hopSettingsButtons();

  int tag = static_cast<engine::Node*>(sender)->getTag();
  if (tag != kPlayTag) {
    settingsButtonClicked(tag);
    return;
  }
  // The flavour choice starts the track afresh.
  Music::stopBackgrongInGameMusic();
  SessionManager::getSharedInstance()->loadAd();
  effects::fireBurst(starBurst, at(0.5f, 0.17f));
  engine::log("playBtnClicked");
  handOver(Route::MainMenuPlay);
}

bool MainMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
  effects::fireBurst(starBurst, touch->getLocation());
  return true;
}

void MainMenu::onTouchMoved(engine::Touch* touch, engine::Event*) {
  effects::fireBurst(starBurst, touch->getLocation());
}

// Turns fractions of the visible size into a point: on a 621 by 1104 screen, (0.5, 0.17) gives
// (310.5, 187.68). A negative fraction lands off the screen, which the settings buttons use for
// their start.
engine::Vec2 MainMenu::at(float xFraction, float yFraction) const {
  return {xFraction * visibleSize.width, yFraction * visibleSize.height};
}
