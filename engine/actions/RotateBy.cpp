/*
 * Reads the node's rotation at the start and sets each frame's angle on the line from there to
 * start_ plus angle_, so rounding does not build up from one frame to the next.
 */
#include "engine/actions/RotateBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->initWithDuration(duration);
  action->angle_ = degrees;
  action->autorelease();
  return action;
}

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  target_->setRotation(std::lerp(start_, start_ + angle_, t));
}

}  // namespace engine
