// The one order in which a tree is drawn: a node's children with negative z, the node itself, then
// its other children, ties in order of arrival. Drawing follows it, touches are offered in its
// reverse (topmost first), and the finders of tests and scripts list nodes in it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Around one node: `child(c)` for each child with negative z, then `self()`, then `child(c)` for
// the others. `children` must be sorted (Node::getChildren()).
template <class Child, class Self>
inline void visitInDrawOrder(const std::vector<Node*>& children, Child&& child, Self&& self) {
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) child(children[i]);
  self();
  for (; i < children.size(); ++i) child(children[i]);
}

// Which nodes a walk reaches: all of them, or only those that are drawn (a hidden node and
// everything under it are left out).
enum class DrawOrderScope { All, Visible };

// Calls `f(node)` for `root` and every node under it, in draw order.
template <class F>
void forEachInDrawOrder(Node* root, DrawOrderScope scope, F&& f) {
  if (!root || (scope == DrawOrderScope::Visible && !root->isVisible())) return;
  visitInDrawOrder(
      root->getChildren(), [&](Node* c) { forEachInDrawOrder(c, scope, f); }, [&] { f(root); });
}

}  // namespace engine
