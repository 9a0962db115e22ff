#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  auto* action = new ScaleBy();
  action->initWithDuration(duration);
  action->factorX_ = factorX;
  action->factorY_ = factorY;
  action->autorelease();
  return action;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const { return create(duration_, 1 / factorX_, 1 / factorY_); }

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // In double, so that a scale and its reverse land back on the start scale.
  endX_ = static_cast<float>(static_cast<double>(startX_) * factorX_);
  endY_ = static_cast<float>(static_cast<double>(startY_) * factorY_);
}

}  // namespace engine
