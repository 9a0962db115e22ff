/*
 * Blends the target's position from where it stood at the start to a fixed point.
 */
#include "engine/actions/MoveTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
  auto* action = new MoveTo();
  action->initWithDuration(duration);
  action->end_ = position;
  action->autorelease();
  return action;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // std::lerp returns exactly the end value at t = 1, so the node lands on the point without
  // rounding error.
  target_->setPosition(std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t));
}

}  // namespace engine
