// What a touch does on the decorating screen: the tools, the category buttons and the item bar,
// the theme button, sticking a decoration on the candy; and the eat and reset buttons.
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/decorating/DecorItems.h"
#include "scenes/decorating/Decoration.h"
#include "scenes/decorating/MakerItem.h"

namespace {

std::string numbered(const char* prefix, int number) {
  return prefix + std::to_string(number) + ".png";
}

}  // namespace

bool Decoration::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Vec2 p = touch->getLocation();
  pressTool(p);
  SessionManager* session = SessionManager::getSharedInstance();
  engine::log("ItemsArray Size: %d", static_cast<int>(session->placedItems->size()));
  if (letterButton->getBoundingBox().containsPoint(p)) {
    Music::playClickSound();
    engine::logLine("Entering TouchBegan AlfaBtn");
    chooseCategory(kLetters);
  }
  if (funnyButton->getBoundingBox().containsPoint(p)) {
    Music::playClickSound();
    chooseCategory(kFunnies);
  }
  if (sweetButton->getBoundingBox().containsPoint(p)) {
    Music::playClickSound();
    chooseCategory(kSweets);
  }
  if (themeButton->getBoundingBox().containsPoint(p)) {
    if (session->itemBarShown) {
      session->itemBarShown = false;
      removeChildByTag(kItemBarTag);
    }
    changeTheme();
  }
  if (shapeFill->getBoundingBox().containsPoint(p)) attachDecoration(p);
  return true;
}

void Decoration::chooseCategory(int category) {
  SessionManager* session = SessionManager::getSharedInstance();
  session->spareBarActive = false;
  session->letterBarActive = category == kLetters;
  session->funnyBarActive = category == kFunnies;
  session->sweetBarActive = category == kSweets;
  requestedCategory = category;
  addNewLayer();
}

void Decoration::addNewLayer() {
  SessionManager* session = SessionManager::getSharedInstance();
  if (session->itemBarShown && shownCategory == requestedCategory) {
    session->itemBarShown = false;
    removeChildByTag(kItemBarTag);
    return;
  }
  removeChildByTag(kItemBarTag);
  DecorItems* bar = DecorItems::create();
  addChild(bar, kItemBarZ, kItemBarTag);
  session->itemBarShown = true;
}

void Decoration::attachDecoration(engine::Vec2 location) {
  Music::playClickSound();
  engine::logLine("Entering TouchBegan after Decoration Item Selected");
  const SessionManager* session = SessionManager::getSharedInstance();
  if (session->sweetBarActive) {
    engine::logLine("Sweet Attached");
    if (session->sweetItem != 0) attach(numbered("DS_sweet", session->sweetItem), location);
  }
  if (session->funnyBarActive) {
    engine::logLine("Funny Attached");
    if (session->funnyItem != 0) attach(numbered("DS_funny", session->funnyItem), location);
  }
  if (session->letterBarActive) {
    engine::logLine("Letter Attached");
    if (session->letterItem != 0) attach(numbered("DS_alfa", session->letterItem), location);
  }
}

void Decoration::attach(const std::string& picture, engine::Vec2 location) {
  MakerItem* item = MakerItem::create();
  item->loadSprite(picture, location);
  addChild(item, kDecorationZ);
  SessionManager::getSharedInstance()->placedItems->pushBack(item);
  starBurst->setPosition(location);
  starBurst->resetSystem();
  slideTrayIn();
}

void Decoration::onTouchEnded(engine::Touch*, engine::Event*) {
  releaseTools();
  shownCategory = requestedCategory;
}

// A touch the system takes away ends like a lifted finger, so a held tool never goes on by
// itself.
void Decoration::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  onTouchEnded(touch, event);
}

void Decoration::eatBtnPressed(engine::Ref*) {
  SessionManager::getSharedInstance()->loadAd();
  handOver(Route::DecorationEat);
}

void Decoration::_resetBtnPressed(engine::Ref*) {
  SessionManager* session = SessionManager::getSharedInstance();
  session->loadAd();
  if (session->placedItems->empty()) return;
  Music::playSound("Sounds/deleteItem.mp3");
  slideTrayOut();
  // The decorations go off the screen with the list: nothing is left selected that a tool could
  // bring back, and no hidden layer stays behind to catch touches.
  session->selectedItem = nullptr;
  engine::RefArray<engine::Ref> removed = *session->placedItems;
  session->placedItems->clear();
  for (engine::Ref* item : removed) static_cast<MakerItem*>(item)->removeFromParentAndCleanup(true);
}
