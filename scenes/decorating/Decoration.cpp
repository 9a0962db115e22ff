/*
 * Builds the decorating screen in stages. init puts up the theme, candy and tools at once, then a
 * chain of scheduled steps brings in the header tray, the four header buttons one by one, the eat
 * and reset items, and last handleTouches. Each step schedules the next, so leaving one out stops
 * all that follow. Theme, stick, shape and flavour come from SessionManager, and changeTheme
 * writes the new theme back there.
 */
#include "scenes/decorating/Decoration.h"

#include "core/CandyPictures.h"
#include "core/Effects.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/decorating/DecorItems.h"
#include "scenes/decorating/Layout.h"

namespace {

std::string themePicture(int theme) { return "DS_theme_bg" + std::to_string(theme) + ".jpg"; }

}  // namespace

engine::Scene* Decoration::createScene() { return createLayerScene<Decoration>(); }

// The scheduled steps capture this, so none may remain once the screen is gone.
Decoration::~Decoration() { unscheduleAllCallbacks(); }

bool Decoration::init() {
  if (!initScreen()) return false;
  // Started before the rest of the screen is built and held in a member, so the textures stay
  // referenced while it lasts.
  barPictures = DecorItems::firstPictures();
  SessionManager* session = SessionManager::getSharedInstance();
  // Nothing of an earlier play's decorations stays listed or selectable.
  session->placedItems->clear();
  session->selectedItem = nullptr;

  // Has to exist before changeTheme is called, which uses it without a check.
  starBurst = effects::createStarBurst(this, 5);
  loadTheme();
  scheduleOnce([this](float) { loadHeader(); }, 0.5f, "loadHeader");
  loadCandy();
  _setToolBox();
  return true;
}

void Decoration::loadTheme() {
  int theme = SessionManager::getSharedInstance()->theme;
  // Theme 0 means none chosen: background stays null, which changeTheme allows for.
  if (theme == 0) return;
  removeChildByTag(kBackgroundTag);
  background = engine::Sprite::create(themePicture(theme));
  background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  addChild(background, 0, kBackgroundTag);
}

void Decoration::changeTheme() {
  Music::stopAllSoundEffects();
  Music::playSound("Sounds/bgChange.mp3");
  SessionManager* session = SessionManager::getSharedInstance();
  // Steps before comparing: 24 becomes 25, 25 becomes 26 and wraps to 1, and 0 becomes 1.
  if (++session->theme == kThemes + 1) session->theme = 1;
  // A screen opened on theme 0 has no picture yet to take away.
  if (background) background->removeFromParentAndCleanup(true);
  background = engine::Sprite::create(themePicture(session->theme));
  background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  addChild(background, 0);
  starBurst->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  // Restarts the same particle system for each change instead of creating a new one.
  starBurst->resetSystem();
}

void Decoration::loadCandy() {
  const SessionManager* session = SessionManager::getSharedInstance();
  stickSprite = engine::Sprite::create(candy::stickPicture(session->stick));
  stickSprite->setRotation(180);
  stickSprite->setPosition(0.5f * visibleSize.width, fractionOf(0.35, visibleSize.height));
  addChild(stickSprite, 2);

  shapeFill = engine::Sprite::create(candy::bodyPicture(session->shape, session->flavour));
  shapeFill->setPosition(0.5f * visibleSize.width, fractionOf(0.6, visibleSize.height));
  addChild(shapeFill, 2);
  engine::Size body = shapeFill->getContentSize();
  // Children are placed in the body's own coordinates, so its middle is half its size: a body of
  // 300 by 400 gives 150, 200. Mould and frost thus follow the candy, with the frost in front at
  // the higher z.
  engine::Vec2 centre{0.5f * body.width, 0.5f * body.height};

  mould = engine::Sprite::create(candy::mouldPicture(session->shape));
  mould->setPosition(centre);
  shapeFill->addChild(mould, 4);
  iceEffect = engine::Sprite::create(candy::frostPicture(session->shape));
  iceEffect->setPosition(centre);
  shapeFill->addChild(iceEffect, 5);
}

void Decoration::loadHeader() {
  Music::playSound("Sounds/decoScreenGreeting.wav");
  headerTray = engine::Sprite::create("DS_buttons_tray.png");
  // Starts above the top edge and slides down: on a screen 1000 high, from 1100 to 940.
  headerTray->setPosition(0.5f * visibleSize.width, fractionOf(1.1, visibleSize.height));
  addChild(headerTray, 2);
  headerTray->runAction(engine::MoveTo::create(
      0.5f, {0.5f * visibleSize.width, fractionOf(0.94, visibleSize.height)}));
  // The delay equals the slide's half second, so the first button appears as the tray arrives.
  scheduleOnce([this](float) { loadLetterBtn(); }, 0.5f, "loadLetterBtn");
}

// Buttons share the tray's resting height, 0.94, and sit one z above it, so they appear on top of
// it. On a screen 640 wide, a fraction of 0.15 puts the centre at 96.
engine::Sprite* Decoration::addHeaderButton(const char* picture, double xFraction) {
  engine::Sprite* button = engine::Sprite::create(picture);
  button->setPosition(fractionOf(xFraction, visibleSize.width),
                      fractionOf(0.94, visibleSize.height));
  // Has no size at first, so it stays unseen until the animation started below scales it.
  button->setScale(0);
  addChild(button, 3);
  runHeartbeatAnim(button);
  return button;
}

void Decoration::loadLetterBtn() {
  Music::playSound("Sounds/itemPopOut.wav");
  letterButton = addHeaderButton("DS_alfa_btn.png", 0.15);
  // Even with no delay this goes through the scheduler instead of a direct call, which keeps the
  // buttons as separate steps.
  scheduleOnce([this](float) { loadFunBtn(); }, 0, "loadFunBtn");
}

void Decoration::loadFunBtn() {
  funnyButton = addHeaderButton("DS_funny_btn.png", 0.387);
  scheduleOnce([this](float) { loadSweetBtn(); }, 0, "loadSweetBtn");
}

void Decoration::loadSweetBtn() {
  sweetButton = addHeaderButton("DS_sweet_btn.png", 0.61);
  scheduleOnce([this](float) { loadThemeBtn(); }, 0, "loadThemeBtn");
}

void Decoration::loadThemeBtn() {
  themeButton = addHeaderButton("DS_theme_btn.png", 0.85);
  // Both menu items are created before handleTouches is scheduled.
  loadEatBtn();
  scheduleOnce([this](float) { handleTouches(); }, 0, "handleTouches");
}

engine::MenuItemImage* Decoration::addMenuButton(const char* normal, const char* selected,
                                                 double xFraction,
                                                 void (Decoration::*pressed)(engine::Ref*)) {
  Music::playSound("Sounds/itemPopOut.wav");
  engine::MenuItemImage* item = engine::MenuItemImage::create(
      normal, selected, [this, pressed](engine::Ref* sender) { (this->*pressed)(sender); });
  item->setPosition(fractionOf(xFraction, visibleSize.width), fractionOf(0.16, visibleSize.height));
  item->setScale(0);
  engine::Menu* menu = engine::Menu::create(item);
  // Each item has a menu of its own at the origin, so the item's position reads as a position on
  // the screen.
  menu->setPosition(0, 0);
  addChild(menu, 2);
  runHeartbeatAnim2(item);
  return item;
}

void Decoration::loadEatBtn() {
  eatItem =
      addMenuButton("DS_eat_btn.png", "DS_eat_btn_pressed.png", 0.85, &Decoration::eatBtnPressed);
  resetItem = addMenuButton("DS_reset_btn.png", "DS_reset_btn_pressed.png", 0.15,
                            &Decoration::_resetBtnPressed);
}

void Decoration::runHeartbeatAnim2(engine::MenuItemImage* menuItem) {
  menuItem->runAction(effects::heartbeatPulse());
}
