// Shows its children only where its stencil node covers (or, inverted, only where it does not).
// The stencil is drawn in the clipping node's space as if it were a child, but it is not one: it
// is not in getChildren() and finders do not see it. It enters, exits and is cleaned up with the
// clipping node, so its own timers and actions run while the clipping node is on stage.
//
// Without a stencil (or with a hidden one) nothing shows, or, inverted, everything.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  std::string getDescription() const override { return "ClippingNode"; }

  Node* getStencil() const { return stencil_.get(); }
  void setStencil(Node* stencil);
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // Stencil pixels at or below this alpha do not count; 1 (the default) counts every drawn pixel.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  // Whether the children's content at `worldPoint` shows through the clipping. Draw-node stencils
  // are tested shape by shape (with the alpha threshold); other visible nodes of the stencil tree
  // count by their content rectangle.
  bool isPointVisible(Vec2 worldPoint) const;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  ClippingNode();

 protected:
  ~ClippingNode() override;

 private:
  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
