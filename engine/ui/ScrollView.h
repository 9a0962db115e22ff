// A widget that shows part of a larger inner container and scrolls it along one direction with
// the finger. A drag starts once the finger has moved more than kScrollThreshold along the scroll
// direction; from then on the content follows the finger, and a child widget on which the touch
// began is cancelled. After release the content glides on (inertia) and slows down; with bounce
// it may run a little past an end and springs back, without bounce it stops at the end. All of it
// is driven by per-frame updates, never by the wall clock.
//
// The inner container starts at the top (vertical) or left (horizontal). The view's area clips
// its children's drawing and touches; isClippingEnabled() and getClippingRect() tell the renderer.
// Anchored at its bottom-left corner.
#pragma once

#include <deque>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView : public Widget {
 public:
  enum class Direction { VERTICAL, HORIZONTAL };
  enum class BackGroundColorType { NONE, SOLID };

  // Design units the finger must travel along the scroll direction before a touch scrolls.
  static constexpr float kScrollThreshold = 10;

  static ScrollView* create();
  bool init() override;
  std::string getDescription() const override { return "ScrollView"; }

  // Changing the direction puts the content back at its start.
  virtual void setDirection(Direction direction);
  Direction getDirection() const { return direction_; }
  // The visible area.
  void setContentSize(Size size) override;
  // Never smaller than the visible area; the distance scrolled from the start is kept.
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  // Holds the scrolled content; its position is the scroll position (0 or negative).
  Widget* getInnerContainer() const { return inner_.get(); }
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

  // Each applies to its own direction only and stops any motion.
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();

  // Off by default.
  void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
  bool isBounceEnabled() const { return bounceEnabled_; }
  // On by default.
  void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
  // On by default.
  void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
  bool isClippingEnabled() const override { return clippingEnabled_; }
  // The visible area in world space (its bounding box when the view is rotated).
  Rect getClippingRect() const;

  // NONE by default; SOLID fills the visible area with the colour at the opacity (255 default).
  void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
  void setBackGroundColor(Color3B color) { backGroundColor_ = color; }
  Color3B getBackGroundColor() const { return backGroundColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { backGroundColorOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }

  // A finger drags the content, or it still moves by itself.
  bool isScrolling() const { return dragging_ || motion_ != Motion::Idle; }

  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
  void update(float dt) override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ~ScrollView() override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  // Top for a vertical view, left for a horizontal one.
  void jumpToStart();

 private:
  enum class Motion { Idle, Gliding, Returning };
  struct Sample {
    float distance;
    float dt;
  };

  void handlePress(Touch* touch);
  void handleMove(Touch* touch, Widget* sender);
  void handleRelease(Touch* touch);
  void glide(float dt);
  void returnStep(float dt);
  void startReturn();
  void stopMotion();

  // Components along the scroll direction, in the view's own space.
  float along(Vec2 v) const { return direction_ == Direction::VERTICAL ? v.y : v.x; }
  float offset() const { return along(inner_->getPosition()); }
  void setOffset(float offset);
  float minOffset() const;
  float maxOffset() const { return 0; }
  float clampOffset(float offset) const;
  // How far an offset lies past an end of [minOffset, maxOffset]: positive above the range,
  // negative below it, 0 inside.
  float overscroll(float offset) const;
  float maxOverscroll() const;
  // Where the content goes for a finger position (`raw` offset), with the drag resistance past
  // the ends, and back.
  float resist(float raw) const;
  float unresist(float offset) const;
  float releaseVelocity() const;

  RefPtr<Widget> inner_;
  Direction direction_ = Direction::VERTICAL;
  bool bounceEnabled_ = false;
  bool inertiaEnabled_ = true;
  bool clippingEnabled_ = true;
  BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
  Color3B backGroundColor_;
  uint8_t backGroundColorOpacity_ = 255;

  RefPtr<Touch> trackedTouch_;
  Vec2 pressPoint_;
  float dragOrigin_ = 0;
  bool dragging_ = false;
  std::deque<Sample> samples_;
  float lastSampleOffset_ = 0;

  Motion motion_ = Motion::Idle;
  float velocity_ = 0;
  float returnFrom_ = 0;
  float returnTo_ = 0;
  float returnElapsed_ = 0;
};

}  // namespace engine::ui
