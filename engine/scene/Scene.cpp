/*
 * Sizes the root node to the director's visible area and finds a name for the screen it carries.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance().getVisibleSize());
  return true;
}

std::string Scene::getScreenName() const {
  std::string own = getDescription();
  if (own != "Scene") return own;
  // The first child with a description of its own wins; plain nodes are skipped.
  for (Node* child : getChildren())
    if (child->getDescription() != "Node") return child->getDescription();
  return own;
}

}  // namespace engine
