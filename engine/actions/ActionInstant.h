// An action that happens at one moment: on its first step, or at its point in a sequence.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override = 0;

  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace engine
