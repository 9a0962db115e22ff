// Arrives like a dropped ball: rushes to the end and bounces three times, ever smaller, on it.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// The bounce-out curve: 0 at 0, 1 at 1, touching 1 at each bounce.
float bounceOutTime(float t);

class EaseBounceOut : public ActionEase {
 public:
  // Null for a null action.
  static EaseBounceOut* create(ActionInterval* action);
  EaseBounceOut* clone() const override;
  // A bounce-in over the reversed inner action; null when that has no reverse.
  ActionEase* reverse() const override;

 protected:
  float ease(float t) const override { return bounceOutTime(t); }

 private:
  EaseBounceOut() = default;
};

}  // namespace engine
