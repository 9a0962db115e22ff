// Waits; with a sequence, it puts time between two steps.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  void update(float) override {}

 private:
  DelayTime() = default;
};

}  // namespace engine
