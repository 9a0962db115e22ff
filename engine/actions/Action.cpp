/*
 * Supplies the default behaviour of actions: holding the target and turning elapsed time into
 * progress.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
  originalTarget_ = target;
  target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

void FiniteTimeAction::updateAtTime(double elapsed) {
  // With a duration of 0.5, 0.25 s gives progress 0.5 and 0.7 s is clamped to 1.
  update(duration_ > 0 ? static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0)) : 1.0f);
}

}  // namespace engine
