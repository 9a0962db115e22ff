// Moves a node to a point in its parent's space.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position);
  MoveTo* clone() const override;
  // A move to a fixed point has no opposite.
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo() = default;

  Vec2 start_;
  Vec2 end_;
};

}  // namespace engine
