// Shapes drawn in the node's own space: filled dots, round-capped segments, lines of the current
// line width, filled and outlined rectangles. They accumulate until clear(). The node keeps them
// as primitives for the renderer and for point tests (a draw node is the stencil of the eating
// screen's clipping node: every bite is a dot).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/DotUnion.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  struct Primitive {
    enum class Kind {
      Dot,        // disc of `radius` around `from`
      Segment,    // from `from` to `to`, `radius` either side, with round caps
      Line,       // from `from` to `to`, `radius` either side, square ends flush with the points
      SolidRect,  // corners `from` and `to`
    };
    Kind kind = Kind::Dot;
    Vec2 from;
    Vec2 to;
    float radius = 0;
    Color4F color;
  };

  static DrawNode* create();
  std::string getDescription() const override { return "DrawNode"; }

  void drawDot(Vec2 centre, float radius, const Color4F& color);
  // `radius` is half the segment's width.
  void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
  // A line of the current line width.
  void drawLine(Vec2 from, Vec2 to, const Color4F& color);
  // The outline of the rectangle with corners `origin` and `destination`, in lines.
  void drawRect(Vec2 origin, Vec2 destination, const Color4F& color);
  void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
  void clear();

  // Draws the dots as the area they cover together, each point once, in the first dot's colour:
  // a frame then costs what the covered area costs, however many dots pile up on it. For a
  // stencil or a mask, where only what is covered counts. Other shapes are drawn as usual.
  void setDrawsUnion(bool drawsUnion);
  bool drawsUnion() const { return drawsUnion_; }

  // Width of the lines drawn from now on, in design units.
  void setLineWidth(float width) { lineWidth_ = width; }
  float getLineWidth() const { return lineWidth_; }

  // In drawing order.
  const std::vector<Primitive>& getPrimitives() const { return primitives_; }
  // The smallest upright rectangle holding everything drawn, in the node's space; empty at the
  // origin when nothing is drawn.
  Rect getDrawnBounds() const;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  // Whether a drawn shape covers `point` (node space). With `alphaThreshold` below 1 only shapes
  // more opaque than it count. Points on an edge, and shapes of no size, cover nothing.
  bool coversPoint(Vec2 point, float alphaThreshold = 1) const;

  DrawNode();

 protected:
  ~DrawNode() override;

 private:
  // False when the dots cannot be drawn as their union (one lies too far out).
  bool drawUnion(Renderer& renderer, const AffineTransform& nodeToWorld);
  void drawShapes(Renderer& renderer, const AffineTransform& nodeToWorld, bool withDots) const;

  std::vector<Primitive> primitives_;
  float lineWidth_ = 1;
  bool drawsUnion_ = false;
  // The union of the first `unionMerged_` primitives' dots, in rows of one frame pixel.
  DotUnion union_;
  size_t unionMerged_ = 0;
  bool unionOverflow_ = false;
};

}  // namespace engine
