// What of a picture covers what is behind it: a convex polygon inside which every pixel the
// picture draws is fully opaque, and a convex polygon outside which it draws nothing at all. Both
// are in texture coordinates (0..1, v = 0 at the top row) and already allow for bilinear
// filtering, which reads one texel beyond the point sampled. The renderer uses them to skip
// quads that opaque quads drawn after them hide completely.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

using ConvexPolygon = std::vector<Vec2>;

class PictureShape {
 public:
  // Premultiplied RGBA, top row first.
  static PictureShape analyse(int width, int height, const uint8_t* rgba);
  // A shape measured before (and shipped with the pictures).
  static PictureShape fromPolygons(ConvexPolygon opaque, ConvexPolygon content);

  // Empty when no useful opaque part was found.
  const ConvexPolygon& opaque() const { return opaque_; }
  // Empty when the picture is wholly transparent.
  const ConvexPolygon& content() const { return content_; }
  // Every texel is fully opaque.
  bool isOpaque() const;
  bool operator==(const PictureShape&) const = default;

 private:
  ConvexPolygon opaque_;
  ConvexPolygon content_;
};

// The part of a convex polygon on the side of the line a·x + b·y <= c.
ConvexPolygon clipConvex(const ConvexPolygon& polygon, float a, float b, float c);
// The part of a convex polygon inside an axis-aligned rectangle.
ConvexPolygon clipToRect(const ConvexPolygon& polygon, float minX, float minY, float maxX,
                         float maxY);

}  // namespace engine
