/*
 * Places the target at its starting position plus a share of the offset; the start is read in
 * startWithTarget, so a later run moves on from wherever the node then is.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  auto* action = new MoveBy();
  action->initWithDuration(duration);
  action->delta_ = delta;
  action->autorelease();
  return action;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // From 10 by 20, t = 0.25 gives 15; a t above 1 is held at the full offset.
  target_->setPosition(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

}  // namespace engine
