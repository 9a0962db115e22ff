// A lens held over a grid node's picture: vertices within `radius` of the centre (in the grid
// node's coordinates) are raised by lensEffect · radius · ((radius − r) / radius)^lensEffect,
// r being their distance from the centre, most in the middle and nothing at the rim; a concave
// lens pushes them down instead. The lens stands still for the action's duration.
#pragma once

#include "engine/actions/GridAction.h"
#include "engine/base/Geometry.h"

namespace engine {

class Lens3D : public GridAction {
 public:
  static Lens3D* create(float duration, GridSize gridSize, Vec2 position, float radius);
  Lens3D* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 position);
  float getRadius() const { return radius_; }
  // 0.7 unless set.
  float getLensEffect() const { return lensEffect_; }
  void setLensEffect(float effect);
  bool isConcave() const { return concave_; }
  void setConcave(bool concave);

 private:
  Lens3D() = default;

  Vec2 position_;
  float radius_ = 0;
  float lensEffect_ = 0.7f;
  bool concave_ = false;
  bool dirty_ = true;
};

}  // namespace engine
