/*
 * Stores an item's callback with its selected and enabled flags. activate() runs the callback,
 * while selected(), unselected() and setEnabled() only record state, which subclasses extend.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
  anchor_ = {0.5f, 0.5f};
  cascadeOpacity_ = true;
}

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create() { return create(Callback{}); }

MenuItem* MenuItem::create(const Callback& callback) {
  auto* item = new MenuItem();
  item->initWithCallback(callback);
  item->autorelease();
  return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
  callback_ = callback;
  return Node::init();
}

void MenuItem::activate() {
  // The callback test matters because calling an empty std::function throws.
  if (!enabled_ || !callback_) return;
  // The callback may remove the item or replace itself; both must outlive the call.
  RefPtr<MenuItem> keep(this);
  Callback callback = callback_;
  callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
