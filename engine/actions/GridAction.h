// The base of the grid effects. Run on a NodeGrid: on start it gives the node a grid of its size
// over the node's grid rectangle (the node's current grid is reused when it matches) and makes
// it active; when the action ends or is stopped the grid goes back to its original shape and
// inactive, so the picture is drawn unchanged. On any other node it only takes its time.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Grid3D.h"

namespace engine {

class GridAction : public ActionInterval {
 public:
  GridAction* clone() const override = 0;
  // A grid effect has no opposite.
  GridAction* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void stop() override;

  GridSize getGridSize() const { return gridSize_; }
  // The grid being warped while the action runs, or null.
  Grid3D* getGrid() const { return grid_.get(); }

 protected:
  GridAction() = default;
  void initWithDuration(float duration, GridSize gridSize);

  GridSize gridSize_;
  // Kept by the action itself so that stopping never needs the node.
  RefPtr<Grid3D> grid_;
};

}  // namespace engine
