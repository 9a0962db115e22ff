#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/EaseBounceIn.h"

namespace engine {

float bounceOutTime(float t) {
  // Four parabolas of curvature 2.75²: the fall reaches 1 at t = 1 / 2.75, and each bounce after
  // it rises a quarter as high as the one before.
  constexpr float k = 2.75f * 2.75f;
  constexpr float step = 1 / 2.75f;
  if (t < step) return k * t * t;
  if (t < 2 * step) {
    t -= 1.5f * step;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f * step) {
    t -= 2.25f * step;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f * step;
  return k * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* ease = new EaseBounceOut();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(inner_->reverse()); }

}  // namespace engine
