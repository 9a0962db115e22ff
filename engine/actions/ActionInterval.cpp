/*
 * Adds up frame times and turns them into updates.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::initWithDuration(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // At a duration of 0.5, an elapsed 0.4999995 already counts as done and is shown as exactly 0.5.
  updateAtTime(isDone() ? duration_ : elapsed_);
}

}  // namespace engine
