/*
 * Wraps an interval action and bends its time with the bounce-out curve turned end for end.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/EaseBounceOut.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* ease = new EaseBounceIn();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}

EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(inner_->reverse()); }

// At t = 0.5 the bounce-out curve gives about 0.766, so this gives 0.234.
float EaseBounceIn::ease(float t) const { return 1 - bounceOutTime(1 - t); }

}  // namespace engine
