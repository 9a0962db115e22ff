// Scales a node to fixed x and y scales.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  // A scale to a fixed size has no opposite.
  ScaleTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo() = default;

  float startX_ = 1;
  float startY_ = 1;
  float endX_ = 1;
  float endY_ = 1;
};

}  // namespace engine
