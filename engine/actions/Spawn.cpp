/*
 * Starts all parts together and passes each the same elapsed time until its own duration is
 * reached. finished_ marks, by index, the parts that are over, so that later updates and stop
 * leave them alone.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty() || std::ranges::find(actions, nullptr) != actions.end()) return nullptr;
  auto* spawn = new Spawn();
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    spawn->actions_.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  spawn->finished_.assign(actions.size(), false);
  spawn->initWithDuration(longest);
  spawn->autorelease();
  return spawn;
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions_) copies.push_back(action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const auto& action : actions_) {
    FiniteTimeAction* back = action->reverse();
    if (!back) return nullptr;
    // With parts of 1 and 3 seconds, the first one reversed waits 2 seconds and then runs for 1,
    // which mirrors the forward run, where it was the first to end.
    float wait = duration_ - action->getDuration();
    reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
  }
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Cleared before any part starts, so that a spawn can run again.
  std::fill(finished_.begin(), finished_.end(), false);
  for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    // Marked before the call, so that a stop reached from within it skips this part.
    finished_[i] = true;
    actions_[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) { updateAtTime(static_cast<double>(t) * duration_); }

void Spawn::updateAtTime(double elapsed) {
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].get();
    double duration = action->getDuration();
    if (elapsed + kActionTimeEpsilon < duration) {
      action->updateAtTime(std::max(0.0, elapsed));
      continue;
    }
    // Reached once in a run for each part, with its exact duration, so that it shows its end state
    // however far the frame ran past it.
    action->updateAtTime(duration);
    // The part may have stopped this spawn (a call that removes the node).
    if (finished_[i]) return;
    finished_[i] = true;
    action->stop();
  }
}

}  // namespace engine
