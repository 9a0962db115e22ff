/*
 * Starts the grid's area as the visible rectangle in init(), which create(rect) then replaces, so
 * the rectangle must be set after init() to last.
 */
#include "engine/scene/NodeGrid.h"

#include "engine/director/Director.h"

namespace engine {

NodeGrid* NodeGrid::create() { return createNode<NodeGrid>(); }

NodeGrid* NodeGrid::create(const Rect& rect) {
  NodeGrid* node = create();
  if (node) node->setGridRect(rect);
  return node;
}

bool NodeGrid::init() {
  if (!Node::init()) return false;
  Director& director = Director::getInstance();
  gridRect_ = {director.getVisibleOrigin(), director.getVisibleSize()};
  return true;
}

NodeGrid::~NodeGrid() = default;

}  // namespace engine
