// The base of the easings: runs an inner action over the same time with its progress reshaped by
// a curve that starts at 0 and ends at exactly 1.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ActionEase* clone() const override = 0;
  ActionEase* reverse() const override = 0;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  ActionEase() = default;
  void initWithAction(ActionInterval* action);
  // The eased progress for progress t in [0, 1].
  virtual float ease(float t) const = 0;

  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
