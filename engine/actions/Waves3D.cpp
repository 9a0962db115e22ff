/*
 * Lifts the grid's vertices along z only, by a sine whose phase follows the progress and is
 * shifted by each vertex's position.
 */
#include "engine/actions/Waves3D.h"

#include <cmath>
#include <numbers>

namespace engine {

Waves3D* Waves3D::create(float duration, GridSize gridSize, unsigned waves, float amplitude) {
  auto* action = new Waves3D();
  action->initWithDuration(duration, gridSize);
  action->waves_ = waves;
  action->amplitude_ = amplitude;
  action->autorelease();
  return action;
}

Waves3D* Waves3D::clone() const {
  Waves3D* copy = create(duration_, gridSize_, waves_, amplitude_);
  // create takes no rate, so it is carried over here.
  copy->amplitudeRate_ = amplitudeRate_;
  return copy;
}

void Waves3D::update(float t) {
  if (!grid_) return;
  float phase = t * std::numbers::pi_v<float> * static_cast<float>(waves_) * 2;
  float height = amplitude_ * amplitudeRate_;
  // Both bounds are included, as 4 columns have 5 lines of vertices.
  for (int x = 0; x <= gridSize_.columns; ++x) {
    for (int y = 0; y <= gridSize_.rows; ++y) {
      // Taken from the original vertex, so that heights do not add up over frames.
      Vec3 v = grid_->getOriginalVertex(x, y);
      v.z += std::sin(phase + (v.x + v.y) * 0.01f) * height;
      grid_->setVertex(x, y, v);
    }
  }
}

}  // namespace engine
