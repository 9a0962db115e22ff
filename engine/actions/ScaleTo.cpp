/*
 * Reads the node's scale at the start, then interpolates x and y separately towards the end scale
 * with the same progress.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->initWithDuration(duration);
  action->endX_ = scaleX;
  action->endY_ = scaleY;
  action->autorelease();
  return action;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

// ScaleBy calls this first, since it works out endX_ and endY_ from the start scale read here.
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

}  // namespace engine
