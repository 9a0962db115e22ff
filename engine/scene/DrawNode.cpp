/*
 * Records shapes as primitives and answers questions about them: their bounds and whether they
 * cover a point. Each draw call appends to one list, which is kept in drawing order until clear().
 * Bounds and point tests go through that list on each call and work from the exact shapes, so they
 * do not depend on how or whether the node has been drawn.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <initializer_list>

namespace engine {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, as the first one starts off the minimum and maximum.
Rect boundsOf(std::initializer_list<Vec2> points) {
  float minX = points.begin()->x, maxX = minX;
  float minY = points.begin()->y, maxY = minY;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect primitiveBounds(const DrawNode::Primitive& p) {
  using Kind = DrawNode::Primitive::Kind;
  Vec2 r{p.radius, p.radius};
  switch (p.kind) {
    case Kind::Dot:
      return boundsOf({p.from - r, p.from + r});
    case Kind::Segment:
      return boundsOf({p.from - r, p.from + r, p.to - r, p.to + r});
    case Kind::Line: {
      // Square ends: the corners lie beside the end points, not beyond them.
      Vec2 along = p.to - p.from;
      float length = along.length();
      // The sideways vector is `along` turned a quarter and scaled to the radius. A line of no
      // length gets a zero vector, which avoids the division and leaves bounds of no size at its
      // point.
      Vec2 side = length > 0 ? Vec2{-along.y, along.x} * (p.radius / length) : Vec2{};
      return boundsOf({p.from + side, p.from - side, p.to + side, p.to - side});
    }
    case Kind::SolidRect:
      return boundsOf({p.from, p.to});
  }
  return {};
}

bool covers(const DrawNode::Primitive& p, Vec2 q) {
  using Kind = DrawNode::Primitive::Kind;
  switch (p.kind) {
    case Kind::Dot:
      return q.distance(p.from) < p.radius;
    case Kind::SolidRect:
      // The corners may come in any order, hence the min and max on both axes.
      return q.x > std::min(p.from.x, p.to.x) && q.x < std::max(p.from.x, p.to.x) &&
             q.y > std::min(p.from.y, p.to.y) && q.y < std::max(p.from.y, p.to.y);
    case Kind::Segment:
    case Kind::Line: {
      Vec2 along = p.to - p.from;
      float lengthSquared = dot(along, along);
      // `t` is how far along the shape the point lies, 0 at `from` and 1 at `to`. For a shape from
      // (0, 0) to (10, 0) and the point (12, 1) it is 1.2: a line rejects that, while a segment
      // clamps it to the end (10, 0) and compares the distance, about 2.24, with its radius. A
      // segment of no length is tested as a disc.
      float t = lengthSquared > 0 ? dot(q - p.from, along) / lengthSquared : 0;
      if (p.kind == Kind::Line && (lengthSquared == 0 || t <= 0 || t >= 1)) return false;
      Vec2 nearest = p.from + along * std::clamp(t, 0.0f, 1.0f);
      return q.distance(nearest) < p.radius;
    }
  }
  return false;
}

}  // namespace

DrawNode::DrawNode() = default;
DrawNode::~DrawNode() = default;

DrawNode* DrawNode::create() { return createNode<DrawNode>(); }

void DrawNode::drawDot(Vec2 centre, float radius, const Color4F& color) {
  primitives_.push_back({Primitive::Kind::Dot, centre, centre, radius, color});
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
  primitives_.push_back({Primitive::Kind::Segment, from, to, radius, color});
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
  // The width is halved and stored now, so a later setLineWidth() leaves lines already drawn as
  // they are.
  primitives_.push_back({Primitive::Kind::Line, from, to, lineWidth_ / 2, color});
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, const Color4F& color) {
  Vec2 a = origin;
  Vec2 b{destination.x, origin.y};
  Vec2 c = destination;
  Vec2 d{origin.x, destination.y};
  drawLine(a, b, color);
  drawLine(b, c, color);
  drawLine(c, d, color);
  drawLine(d, a, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
  primitives_.push_back({Primitive::Kind::SolidRect, origin, destination, 0, color});
}

void DrawNode::clear() {
  primitives_.clear();
  // The merged count has to go back to zero together with the list it counts into, or the next
  // drawUnion() would skip new primitives.
  unionMerged_ = 0;
  unionOverflow_ = false;
  union_.reset(union_.rowHeight());
}

void DrawNode::setDrawsUnion(bool drawsUnion) { drawsUnion_ = drawsUnion; }

Rect DrawNode::getDrawnBounds() const {
  if (primitives_.empty()) return {};
  // Starting from the first shape rather than an empty rectangle keeps the origin out of the
  // bounds.
  Rect bounds = primitiveBounds(primitives_.front());
  for (const Primitive& p : primitives_) bounds = bounds.unionWithRect(primitiveBounds(p));
  return bounds;
}

bool DrawNode::coversPoint(Vec2 point, float alphaThreshold) const {
  return std::any_of(primitives_.begin(), primitives_.end(), [&](const Primitive& p) {
    // A threshold of 1 or more lets in even fully transparent shapes.
    return (alphaThreshold >= 1 || p.color.a > alphaThreshold) && covers(p, point);
  });
}

}  // namespace engine
