// The base of every action that takes time. Time is kept in double precision from the frames'
// steps, and an action of d seconds is done on the first step at which d seconds have passed
// (within kActionTimeEpsilon), where it shows its end state exactly.
//
// stop() may run while the target is being destroyed, so no action touches its target there.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Slack for comparing accumulated frame times with durations.
inline constexpr double kActionTimeEpsilon = 1e-6;

class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override = 0;

  bool isDone() const override { return elapsed_ + kActionTimeEpsilon >= duration_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Seconds since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  ActionInterval() = default;
  // A negative duration counts as none.
  void initWithDuration(float duration);

  double elapsed_ = 0;
};

}  // namespace engine
