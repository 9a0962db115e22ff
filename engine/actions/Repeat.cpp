/*
 * Plays an inner action times_ times along one timeline. Time is measured from the start of the
 * whole repeat, and completed_ places the current run on it, so a long frame can finish several
 * runs and enter the next at the right moment.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return nullptr;
  auto* repeat = new Repeat();
  repeat->inner_ = action;
  repeat->times_ = times;
  repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
  repeat->autorelease();
  return repeat;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = inner_->reverse();
  return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  running_ = false;
}

void Repeat::stop() {
  if (running_) {
    // Cleared before the inner stop, so a nested call cannot stop the run twice.
    running_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

void Repeat::update(float t) { updateAtTime(static_cast<double>(t) * duration_); }

void Repeat::updateAtTime(double elapsed) {
  double duration = inner_->getDuration();
  while (target_ && completed_ < times_) {
    if (!running_) {
      inner_->startWithTarget(target_);
      running_ = true;
    }
    // With runs of 0.5 s, elapsed 1.2 finishes two and leaves the third at 0.2; a run ended within
    // the epsilon can make this slightly negative.
    double local = elapsed - duration * completed_;
    if (local + kActionTimeEpsilon < duration) {
      inner_->updateAtTime(std::max(0.0, local));
      return;
    }
    inner_->updateAtTime(duration);
    // The run may have stopped this repeat (a call that removes the node).
    if (!running_) return;
    running_ = false;
    inner_->stop();
    ++completed_;
  }
}

}  // namespace engine
