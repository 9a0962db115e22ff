// Scales a node by factors of the scale it has when the action starts. The reverse scales by the
// inverse factors, so an action followed by its reverse comes back to the start scale.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy() = default;

  float factorX_ = 1;
  float factorY_ = 1;
};

}  // namespace engine
