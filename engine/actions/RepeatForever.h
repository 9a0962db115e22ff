// Runs an action again and again, for as long as it is not stopped. The time a frame runs past
// the end of one run goes into the next, so the runs never drift: after k whole runs the node is
// where k runs take it. It is run on its own, not inside a sequence or a spawn.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class RepeatForever : public ActionInterval {
 public:
  // Null for a null action.
  static RepeatForever* create(FiniteTimeAction* action);
  RepeatForever* clone() const override;
  // The reversed action for ever; null when it has no reverse.
  RepeatForever* reverse() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;

  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  RepeatForever() = default;

  RefPtr<FiniteTimeAction> inner_;
  double runStart_ = 0;  // when the current run began, in this action's time
  bool running_ = false;
};

}  // namespace engine
