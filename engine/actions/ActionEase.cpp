/*
 * Drives an inner action through a curve, passing start, stop and progress on to it.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* action) {
  inner_ = action;
  initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The two ends bypass the curve, so rounding in ease() cannot shift the inner action's first or
  // last state.
  if (t <= 0) return inner_->update(0);
  if (t >= 1) return inner_->update(1);
  inner_->update(ease(t));
}

}  // namespace engine
