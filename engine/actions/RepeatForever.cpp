/*
 * Plays an inner action over and over. It overrides step, as there is no total duration to scale
 * by, and runStart_ marks where the current run began on the running clock. Time left over from a
 * finished run goes to the next, so the loop does not drift.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  if (!action) return nullptr;
  auto* repeat = new RepeatForever();
  repeat->inner_ = action;
  repeat->autorelease();
  return repeat;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  FiniteTimeAction* back = inner_->reverse();
  return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  runStart_ = 0;
  running_ = false;
}

void RepeatForever::stop() {
  if (running_) {
    running_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  elapsed_ += dt;
  double duration = inner_->getDuration();
  while (target_) {
    if (!running_) {
      inner_->startWithTarget(target_);
      running_ = true;
    }
    // With runs of 0.5 s, a clock at 1.2 ends two runs, moves runStart_ to 1.0 and leaves 0.2
    // here.
    double local = elapsed_ - runStart_;
    if (local + kActionTimeEpsilon < duration) {
      inner_->updateAtTime(std::max(0.0, local));
      return;
    }
    inner_->updateAtTime(duration);
    // The run may have stopped this action (a call that removes the node).
    if (!running_) return;
    // Cleared before the inner stop, so the next pass starts the action afresh.
    running_ = false;
    inner_->stop();
    runStart_ += duration;
    // An action without duration runs once a frame.
    if (duration <= kActionTimeEpsilon) return;
  }
}

}  // namespace engine
