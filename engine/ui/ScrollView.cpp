/*
 * Scrolls by moving the inner container along one axis, with an offset that rests between
 * minOffset() and 0. Touches on the view itself and those reported by child widgets meet in
 * handlePress(), handleMove() and handleRelease(). While a finger is held, update() only samples
 * its travel; after release, the samples give the speed for a glide, or content past an end starts
 * a timed return. Updates are scheduled by a press or a return and end once motion is idle.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace engine::ui {
namespace {

// Gliding slows down exponentially (per second) and stops below the minimum speed.
constexpr float kFriction = 3.0f;
constexpr float kMinSpeed = 20.0f;
constexpr float kMaxSpeed = 5000.0f;
// Past an end the content brakes hard and is pulled back like a spring...
constexpr float kOverscrollDamping = 20.0f;
constexpr float kSpring = 300.0f;
// ...and never runs further than this share of the visible length.
constexpr float kMaxOverscrollShare = 0.25f;
// A finger dragging past an end moves the content half as far.
constexpr float kDragResistance = 0.5f;
// Springing back to the end takes this long, easing out.
constexpr float kReturnDuration = 0.3f;
// The release speed is the mean over the last few frames.
constexpr size_t kVelocitySamples = 4;

}  // namespace

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() { return createNode<ScrollView>(); }

bool ScrollView::init() {
  if (!Widget::init()) return false;
  anchor_ = {0, 0};
  inner_ = Widget::create();
  // With this anchor the container's position is its bottom-left corner, which the offset
  // arithmetic relies on.
  inner_->setAnchorPoint({0, 0});
  addChild(inner_.get());
  setTouchEnabled(true);
  return true;
}

void ScrollView::setDirection(Direction direction) {
  direction_ = direction;
  setInnerContainerSize(getInnerContainerSize());
  jumpToStart();
}

void ScrollView::setContentSize(Size size) {
  Widget::setContentSize(size);
  if (inner_) setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  // Measured before the container is resized, since minOffset() depends on its size. In a vertical
  // view 100 high, content of 300 at offset -150 is 50 from its start at -200; growing it to 400
  // moves the start to -300 and the offset to -250.
  float fromStart = direction_ == Direction::VERTICAL ? offset() - minOffset() : offset();
  inner_->setContentSize(
      {std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)});
  inner_->setPosition(0, 0);
  float start = direction_ == Direction::VERTICAL ? minOffset() : maxOffset();
  setOffset(clampOffset(start + fromStart));
}

void ScrollView::setOffset(float value) {
  Vec2 p = inner_->getPosition();
  if (direction_ == Direction::VERTICAL)
    p.y = value;
  else
    p.x = value;
  inner_->setPosition(p);
}

float ScrollView::minOffset() const {
  Size inner = inner_->getContentSize();
  return direction_ == Direction::VERTICAL ? contentSize_.height - inner.height
                                           : contentSize_.width - inner.width;
}

float ScrollView::clampOffset(float value) const {
  return std::clamp(value, minOffset(), maxOffset());
}

float ScrollView::overscroll(float value) const {
  if (value > maxOffset()) return value - maxOffset();
  if (value < minOffset()) return value - minOffset();
  return 0;
}

float ScrollView::maxOverscroll() const {
  return kMaxOverscrollShare * along({contentSize_.width, contentSize_.height});
}

float ScrollView::resist(float raw) const {
  if (!bounceEnabled_) return clampOffset(raw);
  float past = overscroll(raw);
  if (past == 0) return raw;
  // In a view 400 long, a finger 60 past the end moves the content 30 past it, while 300 past is
  // capped at 100.
  float limited = std::min(std::abs(past) * kDragResistance, maxOverscroll());
  return past > 0 ? maxOffset() + limited : minOffset() - limited;
}

float ScrollView::unresist(float value) const {
  float past = overscroll(value);
  if (past == 0) return value;
  // Undoes the drag resistance, so content caught 30 past an end counts as a finger 60 past it and
  // does not jump at the next move.
  return (past > 0 ? maxOffset() : minOffset()) + past / kDragResistance;
}

Rect ScrollView::getClippingRect() const {
  return getNodeToWorldTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

void ScrollView::jumpToStart() {
  if (direction_ == Direction::VERTICAL)
    jumpToTop();
  else
    jumpToLeft();
}

// The top shows at the lowest offset: content 300 high in a view of 100 needs y = -200 for the
// upper edges to meet.
void ScrollView::jumpToTop() {
  if (direction_ != Direction::VERTICAL) return;
  stopMotion();
  setOffset(minOffset());
}

void ScrollView::jumpToBottom() {
  if (direction_ != Direction::VERTICAL) return;
  stopMotion();
  setOffset(maxOffset());
}

void ScrollView::jumpToLeft() {
  if (direction_ != Direction::HORIZONTAL) return;
  stopMotion();
  setOffset(maxOffset());
}

void ScrollView::jumpToRight() {
  if (direction_ != Direction::HORIZONTAL) return;
  stopMotion();
  setOffset(minOffset());
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  if (!Widget::onTouchBegan(touch, event)) return false;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  // Keeps the view alive until handleMove() is done, even if its last other reference goes during
  // the base call.
  RefPtr<ScrollView> keep(this);
  Widget::onTouchMoved(touch, event);
  handleMove(touch, this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  Widget::onTouchEnded(touch, event);
  handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  Widget::onTouchCancelled(touch, event);
  handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  switch (type) {
    case TouchEventType::BEGAN:
      // A touch outside the visible area never reaches a child (it is clipped away).
      handlePress(touch);
      break;
    case TouchEventType::MOVED:
      handleMove(touch, sender);
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      handleRelease(touch);
      break;
  }
}

void ScrollView::handlePress(Touch* touch) {
  // The first finger keeps control; further ones are ignored until it is released.
  if (trackedTouch_) return;
  // A finger on gliding content catches it where it is.
  motion_ = Motion::Idle;
  velocity_ = 0;
  trackedTouch_ = touch;
  pressPoint_ = convertToNodeSpace(touch->getLocation());
  dragging_ = false;
  dragOrigin_ = unresist(offset());
  samples_.clear();
  lastSampleOffset_ = offset();
  // Updates must run during the press too, because they collect the samples for the release speed.
  scheduleUpdate();
}

void ScrollView::handleMove(Touch* touch, Widget* sender) {
  if (touch != trackedTouch_.get()) return;
  float moved = along(convertToNodeSpace(touch->getLocation()) - pressPoint_);
  if (!dragging_) {
    if (std::abs(moved) <= kScrollThreshold) return;
    dragging_ = true;
    if (sender && sender != this) sender->cancelTouch();
  }
  // The target comes from the total travel since the press, not from steps added up, so the
  // resistance is applied once to the whole distance. The first scrolling move also includes the
  // threshold travel.
  setOffset(resist(dragOrigin_ + moved));
}

void ScrollView::handleRelease(Touch* touch) {
  if (touch != trackedTouch_.get()) return;
  // Cleared before anything below, as stopMotion() leaves updates scheduled while a touch is
  // tracked.
  trackedTouch_.reset();
  bool dragged = dragging_;
  dragging_ = false;
  if (overscroll(offset()) != 0) {
    startReturn();
    return;
  }
  float speed = dragged && inertiaEnabled_ ? releaseVelocity() : 0;
  if (std::abs(speed) >= kMinSpeed) {
    velocity_ = std::clamp(speed, -kMaxSpeed, kMaxSpeed);
    // Updates are still scheduled from the press, so the glide starts with the next one.
    motion_ = Motion::Gliding;
  } else {
    stopMotion();
  }
}

float ScrollView::releaseVelocity() const {
  float distance = 0;
  float time = 0;
  for (const Sample& s : samples_) {
    distance += s.distance;
    time += s.dt;
  }
  // The last move may not have been sampled by a frame yet; it counts as one frame's travel.
  float pending = offset() - lastSampleOffset_;
  if (pending != 0) {
    distance += pending;
    time += Director::getInstance().getAnimationInterval();
  }
  // Total distance over total time weights long frames properly: four samples of 8 units in 0.016
  // s give 500 per second. Without samples or pending travel the time is 0 and so is the speed.
  return time > 0 ? distance / time : 0;
}

void ScrollView::update(float dt) {
  if (trackedTouch_) {
    // A resting finger adds samples of zero distance, so holding still for four frames before
    // release leaves no glide.
    samples_.push_back({offset() - lastSampleOffset_, dt});
    if (samples_.size() > kVelocitySamples) samples_.pop_front();
    lastSampleOffset_ = offset();
    return;
  }
  switch (motion_) {
    case Motion::Gliding:
      glide(dt);
      break;
    case Motion::Returning:
      returnStep(dt);
      break;
    case Motion::Idle:
      unscheduleUpdate();
      break;
  }
}

void ScrollView::glide(float dt) {
  float next = offset() + velocity_ * dt;
  float past = overscroll(next);
  if (past == 0) {
    setOffset(next);
    // The exponential makes the decay independent of frame length: after one second about 5% of
    // the speed remains.
    velocity_ *= std::exp(-kFriction * dt);
    if (std::abs(velocity_) < kMinSpeed) stopMotion();
    return;
  }
  if (!bounceEnabled_) {
    setOffset(clampOffset(next));
    stopMotion();
    return;
  }
  // The spring term opposes the overshoot on either side. At speed 1000, 10 past the end, a 0.016
  // s frame leaves about 726 - 48 = 678.
  velocity_ = velocity_ * std::exp(-kOverscrollDamping * dt) - kSpring * past * dt;
  if (std::abs(past) >= maxOverscroll()) {
    next = (past > 0 ? maxOffset() + maxOverscroll() : minOffset() - maxOverscroll());
    velocity_ = 0;
  }
  setOffset(next);
  // Once the speed is zero, also when the cap above zeroed it, or points back inside, the timed
  // return takes over.
  if (velocity_ * past <= 0) startReturn();
}

void ScrollView::startReturn() {
  returnFrom_ = offset();
  returnTo_ = clampOffset(returnFrom_);
  if (returnFrom_ == returnTo_) {
    stopMotion();
    return;
  }
  motion_ = Motion::Returning;
  velocity_ = 0;
  returnElapsed_ = 0;
  scheduleUpdate();
}

void ScrollView::returnStep(float dt) {
  returnElapsed_ += dt;
  // The small tolerance lets frame times that add up to just under the duration still finish here,
  // exactly on the target.
  if (returnElapsed_ >= kReturnDuration - 1e-6f) {
    setOffset(returnTo_);
    stopMotion();
    return;
  }
  float t = returnElapsed_ / kReturnDuration;
  // Cubic ease-out: halfway through the time, 1 - 0.125 = 87.5% of the way is covered.
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  setOffset(returnFrom_ + (returnTo_ - returnFrom_) * eased);
}

void ScrollView::stopMotion() {
  motion_ = Motion::Idle;
  velocity_ = 0;
  // A held finger still needs updates for its samples.
  if (!trackedTouch_) unscheduleUpdate();
}

void ScrollView::onExit() {
  // Off stage the content rests inside its range, ready for the next visit.
  trackedTouch_.reset();
  dragging_ = false;
  // With the touch already dropped, this also unschedules the updates.
  stopMotion();
  setOffset(clampOffset(offset()));
  Widget::onExit();
}

}  // namespace engine::ui
