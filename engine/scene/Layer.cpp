/*
 * Creates a node that init() sizes to the director's visible size at that moment.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance().getVisibleSize());
  return true;
}

}  // namespace engine
