/*
 * Follows one touch at a time and turns it into selection and activation of a child item.
 * onTouchBegan() stores the touch and the item under it, onTouchMoved() switches the selection as
 * the finger leaves and returns, and the end or cancellation clears both through stopTracking().
 * The listener is registered at initialisation and checked again whenever the menu enters a scene.
 */
#include "engine/scene/Menu.h"

#include "engine/events/EventDispatcher.h"

namespace engine {
namespace {

bool holds(const Rect& box, Vec2 point) {
  // A squashed item (scale 0) cannot be pressed even at its exact centre.
  return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

}  // namespace

Menu::~Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setCascadeOpacityEnabled(true);
  for (MenuItem* item : items) addChild(item);
  registerListener();
  return true;
}

void Menu::registerListener() {
  // A listener dropped by a clean-up is replaced by a fresh one, never registered twice.
  if (listener_ && listener_->getAssociatedNode() == this) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  eventDispatcher_->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onEnter() {
  Layer::onEnter();
  registerListener();
}

// Tracking stops first, so an item pressed at this moment does not stay selected after the menu
// has left.
void Menu::onExit() {
  stopTracking();
  Layer::onExit();
}

MenuItem* Menu::getSelectedItem() const {
  return trackedItem_ && trackedItem_->isSelected() ? trackedItem_.get() : nullptr;
}

// Children come sorted in draw order, so walking them backwards finds the topmost item first.
// Bounding boxes are in the menu's own space, so one conversion of the point serves them all.
MenuItem* Menu::itemAt(Vec2 worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (holds(item->getBoundingBox(), local)) return item;
  }
  return nullptr;
}

// The item's state is tested afresh because it may have been removed, hidden or disabled since the
// touch began.
bool Menu::isOnTrackedItem(Vec2 worldPoint) const {
  MenuItem* item = trackedItem_.get();
  if (!item || item->getParent() != this || !item->isVisible() || !item->isEnabled()) return false;
  return holds(item->getBoundingBox(), convertToNodeSpace(worldPoint));
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second finger is refused while the first is being followed.
  if (!enabled_ || trackedTouch_) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  trackedTouch_ = touch;
  trackedItem_ = item;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (touch != trackedTouch_.get() || !trackedItem_) return;
  bool on = isOnTrackedItem(touch->getLocation());
  if (on && !trackedItem_->isSelected())
    trackedItem_->selected();
  else if (!on && trackedItem_->isSelected())
    trackedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (touch != trackedTouch_.get()) return;
  // The callback may drop the menu, so it is held until this method returns. The item is copied
  // and the hit test made before stopTracking(), which clears the member both depend on.
  RefPtr<Menu> keep(this);
  RefPtr<MenuItem> item = trackedItem_;
  bool on = isOnTrackedItem(touch->getLocation());
  stopTracking();
  if (item && on) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
  if (touch == trackedTouch_.get()) stopTracking();
}

void Menu::stopTracking() {
  if (trackedItem_ && trackedItem_->isSelected()) trackedItem_->unselected();
  trackedItem_.reset();
  trackedTouch_.reset();
}

}  // namespace engine
