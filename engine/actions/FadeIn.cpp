/*
 * A fade whose end value is fixed at 255; the stepping is inherited, and reversing gives a
 * FadeOut.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithOpacity(duration, 255);
  action->autorelease();
  return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
