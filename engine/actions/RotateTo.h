// Turns a node to an angle (degrees, clockwise positive) the short way round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  // A turn to a fixed angle has no opposite.
  RotateTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo() = default;

  float start_ = 0;
  float end_ = 0;
  float angle_ = 0;
};

}  // namespace engine
