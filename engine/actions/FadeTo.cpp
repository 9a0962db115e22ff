/*
 * Blends opacity between a value read from the target at the start and a fixed end, so a fade
 * begins without a jump.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* action = new FadeTo();
  action->initWithOpacity(duration, opacity);
  action->autorelease();
  return action;
}

void FadeTo::initWithOpacity(float duration, uint8_t opacity) {
  initWithDuration(duration);
  end_ = opacity;
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float opacity = std::lerp(static_cast<float>(start_), static_cast<float>(end_), t);
  // Rounded to the nearest step, not cut off: 0 to 255 at t = 0.5 is 127.5 and becomes 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

}  // namespace engine
