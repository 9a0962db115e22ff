/*
 * Follows one finger at a time from press to release and tells the widget's ancestors and then its
 * callback. claimedTouch_ marks the finger the listener owns, while tracking_ says whether the
 * callback still hears about it; cancelTouch() clears just the second, so an ancestor that took
 * the touch over keeps receiving its events. Handlers and callbacks can call back into the widget,
 * so state is changed before they run and tracking_ is checked again after an ancestor was told.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"

namespace engine::ui {

Widget::Widget() {
  anchor_ = {0.5f, 0.5f};
  cascadeOpacity_ = true;
}

Widget::~Widget() = default;

Widget* Widget::create() { return createNode<Widget>(); }

bool Widget::init() { return Node::init(); }

void Widget::registerListener() {
  // A listener dropped by a clean-up is replaced by a fresh one, never registered twice.
  if (listener_ && listener_->getAssociatedNode() == this) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(swallowTouches_);
  // The handlers capture a bare this, so the listener must not deliver touches after the widget is
  // gone.
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  eventDispatcher_->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (enabled) {
    registerListener();
  } else {
    cancelTouch();
    // cancelTouch() leaves the claim in place, and with the listener gone no end event would
    // release it. A stale claim would make onTouchBegan() refuse later touches.
    claimedTouch_.reset();
    eventDispatcher_->removeEventListener(listener_.get());
    listener_.reset();
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) cancelTouch();
  onPressStateChanged();
}

void Widget::setBright(bool bright) {
  if (bright == bright_) return;
  bright_ = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
  if (contentSize_.width <= 0 || contentSize_.height <= 0) return false;
  AffineTransform toWorld = getNodeToWorldTransform();
  // A zero determinant means the widget is flattened to a line or a point, and such a transform
  // has no inverse.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  Vec2 local = toWorld.inverse().apply(worldPoint);
  return Rect{0, 0, contentSize_.width, contentSize_.height}.containsPoint(local);
}

// Checks ancestors alone; the widget's own clipping plays no part. One clipping ancestor that
// misses the point is enough to hide it.
bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
  for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
    if (w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
  return true;
}

Widget* Widget::getWidgetParent() const {
  for (Node* p = parent_; p; p = p->getParent())
    if (auto* w = dynamic_cast<Widget*>(p)) return w;
  return nullptr;
}

void Widget::onEnter() {
  Node::onEnter();
  if (touchEnabled_) registerListener();
}

void Widget::onExit() {
  // Leaving the stage ends a press quietly: no callback runs while the tree is taken down.
  claimedTouch_.reset();
  // Cleared directly rather than through cancelTouch(), which would fire CANCELED.
  tracking_ = false;
  setHighlighted(false);
  Node::onExit();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (!propagateTouchEvents_) return;
  if (Widget* parent = getWidgetParent()) {
    // Holds the parent for the length of the call, as its handler may take it out of the tree.
    RefPtr<Widget> keep(parent);
    parent->interceptTouchEvent(type, sender, touch);
  }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  propagateTouchEvent(type, sender, touch);
}

void Widget::fire(TouchEventType type) {
  if (!callback_) return;
  // Calls a copy, because the callback may replace callback_ and would otherwise destroy the
  // function that is running.
  TouchCallback callback = callback_;
  callback(this, type);
}

void Widget::cancelTouch() {
  if (!tracking_) return;
  RefPtr<Widget> keep(this);
  // Cleared before anything else runs, so a nested cancelTouch() returns at once and CANCELED is
  // sent a single time.
  tracking_ = false;
  setHighlighted(false);
  fire(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // A second finger is refused while one is claimed, even if that one was already cancelled for
  // the callback.
  if (!enabled_ || !touchEnabled_ || claimedTouch_) return false;
  Vec2 p = touch->getLocation();
  if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
  RefPtr<Widget> keep(this);
  claimedTouch_ = touch;
  touchBegan_ = touchMoved_ = p;
  tracking_ = true;
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  // An ancestor may have cancelled the touch just now. The claim stands and true is returned all
  // the same, so its later moves and end still reach the ancestors.
  if (tracking_) fire(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  if (touch != claimedTouch_.get()) return;
  RefPtr<Widget> keep(this);
  Vec2 p = touch->getLocation();
  touchMoved_ = p;
  // Sliding off the widget removes the pressed look and sliding back restores it. After a cancel
  // the look is left alone.
  if (tracking_) setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
  propagateTouchEvent(TouchEventType::MOVED, this, touch);
  if (tracking_) fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  if (touch != claimedTouch_.get()) return;
  RefPtr<Widget> keep(this);
  // Released before any handler runs, so the widget can take a new touch from then on.
  claimedTouch_.reset();
  touchEnded_ = touch->getLocation();
  propagateTouchEvent(TouchEventType::ENDED, this, touch);
  if (!tracking_) return;
  tracking_ = false;
  // Saved before the highlight is cleared. The highlight, last updated by a move, decides between
  // ENDED and CANCELED, not the position of the lift.
  bool onWidget = highlighted_;
  setHighlighted(false);
  fire(onWidget ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  if (touch != claimedTouch_.get()) return;
  RefPtr<Widget> keep(this);
  claimedTouch_.reset();
  touchEnded_ = touch->getLocation();
  // Ancestors hear of it first, even when the widget itself was cancelled earlier; cancelTouch()
  // then fires just if it was still tracking.
  propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  cancelTouch();
}

}  // namespace engine::ui
