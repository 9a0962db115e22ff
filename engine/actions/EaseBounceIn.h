// Leaves like a ball thrown up from a bounce: three growing bounces on the start, then away.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBounceIn : public ActionEase {
 public:
  // Null for a null action.
  static EaseBounceIn* create(ActionInterval* action);
  EaseBounceIn* clone() const override;
  // A bounce-out over the reversed inner action; null when that has no reverse.
  ActionEase* reverse() const override;

 protected:
  float ease(float t) const override;

 private:
  EaseBounceIn() = default;
};

}  // namespace engine
