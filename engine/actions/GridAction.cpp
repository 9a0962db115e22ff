/*
 * Lends a grid to a NodeGrid for the length of an action: starting resets or creates it and
 * switches it on, stopping flattens it and switches it off.
 */
#include "engine/actions/GridAction.h"

#include "engine/scene/NodeGrid.h"

namespace engine {

void GridAction::initWithDuration(float duration, GridSize gridSize) {
  ActionInterval::initWithDuration(duration);
  gridSize_ = gridSize;
}

void GridAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Cleared first, so a target without a grid, or a failed creation, leaves no grid from an
  // earlier run.
  grid_.reset();
  auto* node = dynamic_cast<NodeGrid*>(target);
  if (!node) return;
  Grid3D* grid = node->getGrid();
  if (grid && grid->getGridSize() == gridSize_ && grid->getGridRect() == node->getGridRect()) {
    grid->resetVertices();
  } else {
    grid = Grid3D::create(gridSize_, node->getGridRect());
    if (!grid) return;
    node->setGrid(grid);
  }
  grid->setActive(true);
  grid_ = grid;
}

void GridAction::stop() {
  if (grid_) {
    grid_->resetVertices();
    grid_->setActive(false);
    grid_.reset();
  }
  ActionInterval::stop();
}

}  // namespace engine
