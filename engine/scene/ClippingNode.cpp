/*
 * Holds the stencil, passes the node's life-cycle calls on to it and tests points against it.
 * Since the stencil is not among the children, each override has to forward its call by hand.
 * Point tests walk the stencil's tree, taking the point into each node's own space on the way
 * down.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/scene/DrawNode.h"

namespace engine {
namespace {

// `point` is in the space of `node`'s parent.
bool stencilCovers(const Node& node, Vec2 point, float alphaThreshold) {
  if (!node.isVisible()) return false;
  AffineTransform toParent = node.getNodeToParentTransform();
  // A node squashed to nothing covers nothing.
  if (toParent.a * toParent.d - toParent.b * toParent.c == 0) return false;
  Vec2 local = toParent.inverse().apply(point);
  if (const auto* shapes = dynamic_cast<const DrawNode*>(&node)) {
    // A miss does not end the search, as the children below may still cover the point.
    if (shapes->coversPoint(local, alphaThreshold)) return true;
  } else if (!node.getPictureFile().empty()) {
    Size size = node.getContentSize();
    if (local.x > 0 && local.y > 0 && local.x < size.width && local.y < size.height) return true;
  }
  for (const Node* child : node.getChildren())
    if (stencilCovers(*child, local, alphaThreshold)) return true;
  return false;
}

}  // namespace

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create() { return createNode<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  node->setStencil(stencil);
  return node;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_ == stencil) return;
  // This reference keeps the old stencil alive through its exit calls, after `stencil_` has let go
  // of it.
  RefPtr<Node> old = stencil_;
  stencil_ = stencil;
  // A stencil swapped in while the node runs has missed the enter calls, so it is caught up here,
  // with the second call only if the node has had its own.
  if (running_) {
    if (old) {
      old->onExitTransitionDidStart();
      old->onExit();
    }
    if (stencil_) {
      stencil_->onEnter();
      if (transitionFinished_) stencil_->onEnterTransitionDidFinish();
    }
  }
}

bool ClippingNode::isPointVisible(Vec2 worldPoint) const {
  if (!stencil_ || !stencil_->isVisible()) return inverted_;
  Vec2 local = convertToNodeSpace(worldPoint);
  return stencilCovers(*stencil_, local, alphaThreshold_) != inverted_;
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  // Leaving runs in the reverse order of entering: the stencil first, then the node and its
  // children.
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace engine
