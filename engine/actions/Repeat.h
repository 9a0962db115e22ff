// Runs an action a number of times in a row; each run starts exactly where the last one ended.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class Repeat : public ActionInterval {
 public:
  // Null for a null action.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  // The reversed action as many times; null when it has no reverse.
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAtTime(double elapsed) override;

  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  Repeat() = default;

  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 0;
  unsigned completed_ = 0;
  bool running_ = false;  // whether the inner action has been started for the current run
};

}  // namespace engine
