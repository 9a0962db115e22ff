/*
 * Moves one cursor, next_, through the parts, whose start times are summed up at creation. update
 * turns progress into seconds, and updateAtTime starts, advances and finishes as many parts as
 * that time covers, so one long frame can pass through several.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty() || std::ranges::find(actions, nullptr) != actions.end()) return nullptr;
  auto* sequence = new Sequence();
  double total = 0;
  for (FiniteTimeAction* action : actions) {
    sequence->actions_.emplace_back(action);
    // Parts of 1, 0 and 2 seconds start at 0, 1 and 1.
    sequence->starts_.push_back(total);
    total += action->getDuration();
  }
  sequence->initWithDuration(static_cast<float>(total));
  sequence->autorelease();
  return sequence;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions_) copies.push_back(action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteTimeAction* action = (*it)->reverse();
    if (!action) return nullptr;
    reversed.push_back(action);
  }
  return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  next_ = 0;
  running_ = false;
}

void Sequence::stop() {
  if (running_) {
    // Cleared before the call, so that a stop reached from within the part's own stop does not
    // stop it twice.
    running_ = false;
    actions_[next_]->stop();
  }
  ActionInterval::stop();
}

void Sequence::update(float t) { updateAtTime(static_cast<double>(t) * duration_); }

void Sequence::updateAtTime(double elapsed) {
  while (target_ && next_ < actions_.size()) {
    FiniteTimeAction* action = actions_[next_].get();
    double local = elapsed - starts_[next_];
    if (!running_) {
      if (local + kActionTimeEpsilon < 0) return;
      action->startWithTarget(target_);
      running_ = true;
    }
    double duration = action->getDuration();
    if (local + kActionTimeEpsilon < duration) {
      action->updateAtTime(std::max(0.0, local));
      return;
    }
    // The part gets its full duration, not the overshoot. With parts of 1 and 2 seconds at 1.5,
    // the first gets 1 and the next pass gives the second 0.5.
    action->updateAtTime(duration);
    // The part may have stopped this sequence (a call that removes the node).
    if (!running_) return;
    running_ = false;
    action->stop();
    ++next_;
  }
}

}  // namespace engine
