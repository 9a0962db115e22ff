// Turns a node by an angle (degrees, clockwise positive) from where it is when the action starts.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy() = default;

  float start_ = 0;
  float angle_ = 0;
};

}  // namespace engine
