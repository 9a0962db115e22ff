// Waves running across a grid node's picture: each vertex rises and falls by
// sin(t · 2π · waves + (x + y) · 0.01) · amplitude · amplitudeRate, t being the progress from 0
// to 1, so `waves` waves pass over the action's duration.
#pragma once

#include "engine/actions/GridAction.h"

namespace engine {

class Waves3D : public GridAction {
 public:
  static Waves3D* create(float duration, GridSize gridSize, unsigned waves, float amplitude);
  Waves3D* clone() const override;
  void update(float t) override;

  unsigned getWaves() const { return waves_; }
  float getAmplitude() const { return amplitude_; }
  void setAmplitude(float amplitude) { amplitude_ = amplitude; }
  float getAmplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

 private:
  Waves3D() = default;

  unsigned waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 1;
};

}  // namespace engine
