/*
 * Works out unions and bounding boxes from the outermost edges or corners, and multiplies and
 * inverts transforms as matrices with a shift.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
  // Negated because y points up, where a positive angle turns counterclockwise: 90 degrees must
  // take (0, 1) to (1, 0).
  double rad = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
  auto cs = static_cast<float>(std::cos(rad));
  auto sn = static_cast<float>(std::sin(rad));
  return {cs, sn, -sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed, since after a turn any of them can be the outermost.
  Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
               apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
  // The shift of f goes through this transform too: scaling by 2 after a move by 3 in x gives tx
  // 6.
  return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
          b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on an axis, for one, cannot be undone; the result is then the identity.
  if (det == 0) return {};
  float id = 1.0f / det;
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

}  // namespace engine
