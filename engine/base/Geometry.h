// Points, sizes, rectangles and 2D affine transforms in design units (origin bottom-left, y up).
#pragma once

#include <cmath>

namespace engine {

// Serves both as a point and as an offset between points.
struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares the floats exactly, with no tolerance.
  constexpr bool operator==(const Vec2&) const = default;
  // hypot keeps the squares from overflowing on large values; (3, 4) gives 5.
  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

// Width and height are kept as given; nothing here rejects a negative one.
struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

// The origin is the corner with the smallest x and y only while the size is not negative. The edge
// getters rely on that and do not sort the edges.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  // Edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // True unless one rectangle lies wholly to one side of the other. Touching counts: spans from 0
  // to 10 and from 10 to 20 meet, if the other axis meets as well.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const;
  constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity, so {} changes no point. (a, b) is where a unit step in x goes,
  // (c, d) where one in y goes, and (tx, ty) where the origin goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  // Scales about the origin, so a point away from it moves as well: a factor of 2 takes x 3 to 6.
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise positive, in degrees, as node rotation is.
  static AffineTransform rotationClockwise(float degrees);

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A turned rectangle gets a larger box: a 10 by 10 square turned by 45 degrees gives about 14.1
  // by 14.1.
  Rect apply(const Rect& r) const;  // the bounding box of the transformed rectangle
  // this applied after `first`.
  AffineTransform concat(const AffineTransform& first) const;
  // Takes transformed points back to where they were; the identity when the determinant is 0.
  AffineTransform inverse() const;
  constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
