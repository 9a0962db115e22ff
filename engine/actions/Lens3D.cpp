/*
 * Raises or lowers grid vertices around a centre. The shape does not depend on time, so update
 * computes it once and then skips until a setter or a new start sets dirty_.
 */
#include "engine/actions/Lens3D.h"

#include <cmath>

namespace engine {

Lens3D* Lens3D::create(float duration, GridSize gridSize, Vec2 position, float radius) {
  auto* action = new Lens3D();
  action->initWithDuration(duration, gridSize);
  action->position_ = position;
  action->radius_ = radius;
  action->autorelease();
  return action;
}

Lens3D* Lens3D::clone() const {
  Lens3D* copy = create(duration_, gridSize_, position_, radius_);
  copy->lensEffect_ = lensEffect_;
  copy->concave_ = concave_;
  return copy;
}

void Lens3D::setPosition(Vec2 position) {
  position_ = position;
  dirty_ = true;
}

void Lens3D::setLensEffect(float effect) {
  lensEffect_ = effect;
  dirty_ = true;
}

void Lens3D::setConcave(bool concave) {
  concave_ = concave;
  dirty_ = true;
}

void Lens3D::startWithTarget(Node* target) {
  GridAction::startWithTarget(target);
  // The base has just reset or replaced the grid, so the lens must be shaped again.
  dirty_ = true;
}

void Lens3D::update(float) {
  if (!grid_ || !dirty_) return;
  dirty_ = false;
  float side = concave_ ? -1.0f : 1.0f;
  for (int x = 0; x <= gridSize_.columns; ++x) {
    for (int y = 0; y <= gridSize_.rows; ++y) {
      // Starting from the original vertex keeps heights from adding up and flattens places the
      // lens has left.
      Vec3 v = grid_->getOriginalVertex(x, y);
      float r = position_.distance({v.x, v.y});
      if (r < radius_) {
        // With radius 100, r 50 and effect 0.7, depth is about 61.6 and the height about 43.
        float depth = std::pow((radius_ - r) / radius_, lensEffect_) * radius_;
        v.z += side * depth * lensEffect_;
      }
      grid_->setVertex(x, y, v);
    }
  }
}

}  // namespace engine
