// The base of the touchable user-interface nodes (buttons, images, texts, list views). A widget
// with touch enabled has its own one-by-one listener (swallowing by default) and reports a touch
// that begins inside its content rectangle to its touch-event callback: BEGAN, MOVED while the
// finger moves, then ENDED when it is lifted on the widget or CANCELED when it is lifted elsewhere
// or taken away. Each event is first handed up to the nearest widget ancestor, which may take the
// touch over (a list view does when the finger drags it); the widget then hears CANCELED and
// nothing more of that touch. Anchored at its centre.
#pragma once

#include <functional>
#include <optional>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  // `sender` is the widget.
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  Widget();
  static Widget* create();
  bool init() override;
  std::string getDescription() const override { return "Widget"; }

  // Registers the widget's own touch listener, or drops it.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // A swallowed touch reaches no listener below the widget (on by default).
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }
  // Whether touch events are handed up to the nearest widget ancestor (on by default).
  void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
  bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
  // A disabled widget takes no touches; disabling it during a touch cancels that touch.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  std::optional<bool> getEnabledState() const override { return enabled_; }
  // A widget that is not bright looks disabled (pictures change) but still takes touches.
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  // Pressed look: set while a finger that began on the widget is over it.
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  void addTouchEventListener(const TouchCallback& callback) { callback_ = callback; }

  // Whether a world point lies in the content rectangle (false for an empty or squashed widget).
  virtual bool hitTest(Vec2 worldPoint) const;
  // False when a clipping widget ancestor hides the point.
  bool isClippingParentContainsPoint(Vec2 worldPoint) const;
  // Whether children are drawn and touched only inside this widget's area.
  virtual bool isClippingEnabled() const { return false; }
  // The nearest ancestor that is a widget, or null.
  Widget* getWidgetParent() const;

  // World positions of the current or last touch.
  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }

  // A touch that began on `sender`, a descendant, handed up. The base hands it further up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  // Takes the current touch away from the widget: it hears CANCELED now and ignores the rest of
  // that touch.
  void cancelTouch();

  void onEnter() override;
  void onExit() override;

 protected:
  ~Widget() override;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Enabled, bright or highlighted changed; pictures follow.
  virtual void onPressStateChanged() {}
  void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

 private:
  void registerListener();
  void fire(TouchEventType type);

  RefPtr<EventListenerTouchOneByOne> listener_;
  // The touch the listener claimed; other fingers are ignored until it ends.
  RefPtr<Touch> claimedTouch_;
  TouchCallback callback_;
  Vec2 touchBegan_;
  Vec2 touchMoved_;
  Vec2 touchEnded_;
  bool touchEnabled_ = false;
  bool swallowTouches_ = true;
  bool propagateTouchEvents_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  // Following a touch that began on this widget and was not taken away.
  bool tracking_ = false;
};

}  // namespace engine::ui
