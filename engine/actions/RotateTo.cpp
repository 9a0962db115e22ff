/*
 * Fixes the end angle from the node's rotation at the start; update then only interpolates between
 * the two.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* action = new RotateTo();
  action->initWithDuration(duration);
  action->angle_ = degrees;
  action->autorelease();
  return action;
}

RotateTo* RotateTo::clone() const { return create(duration_, angle_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // The remainder lies between -180 and 180: from 350 to 10 it is 20, so end_ becomes 370.
  float turn = std::remainder(angle_ - start_, 360.0f);
  end_ = start_ + turn;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(std::lerp(start_, end_, t));
}

}  // namespace engine
