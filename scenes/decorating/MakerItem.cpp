/*
 * Keeps one placed picture draggable and reports it to the shared session as the selected one.
 * init registers for touches before there is a picture, so loadSprite has to follow create; until
 * then onTouchBegan turns touches down. An accepted touch sets isDragging, moves are followed
 * while it is set, and both endings clear it.
 */
#include "scenes/decorating/MakerItem.h"

#include "core/SessionManager.h"
#include "engine/events/Touch.h"

MakerItem* MakerItem::create() { return engine::createNode<MakerItem>(); }

MakerItem::~MakerItem() { unscheduleAllCallbacks(); }

bool MakerItem::init() {
  if (!initScreen()) return false;
  itemSprite = nullptr;
  isDragging = false;
  handleTouches();
  return true;
}

void MakerItem::loadSprite(const std::string& fileName, engine::Vec2 position) {
  itemSprite = engine::Sprite::create(fileName);
  itemSprite->setPosition(position);
  addChild(itemSprite);
  SessionManager::getSharedInstance()->selectedItem = itemSprite;
}

bool MakerItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
  SessionManager* session = SessionManager::getSharedInstance();
  if (!itemSprite || session->eatingMode) return false;
  // A deleted decoration has shrunk to a point; a finger landing right on it must not pick it up.
  engine::Rect box = itemSprite->getBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return false;
  // The picture's box is in this layer's coordinates, so the finger is converted to them before
  // the two are compared.
  if (!box.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
  isDragging = true;
  session->selectedItem = itemSprite;
  return true;
}

void MakerItem::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (isDragging) itemSprite->setPosition(convertToNodeSpace(touch->getLocation()));
}

void MakerItem::onTouchEnded(engine::Touch*, engine::Event*) { isDragging = false; }

void MakerItem::onTouchCancelled(engine::Touch*, engine::Event*) { isDragging = false; }
