/*
 * Draws the stencil between pushClip() and beginClipContent(), then the children up to popClip().
 * The stencil gets the node's world transform; Node::visit() gets the parent's.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"

namespace engine {

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  if (!stencil_ || !stencil_->isVisible()) {
    if (inverted_) Node::visit(renderer, parentToWorld);
    return;
  }
  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  renderer.pushClip(inverted_, alphaThreshold_);
  stencil_->visit(renderer, world);
  renderer.beginClipContent();
  Node::visit(renderer, parentToWorld);
  renderer.popClip();
}

}  // namespace engine
