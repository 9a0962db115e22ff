// What of a picture covers what is behind it: a convex polygon inside which every pixel the
// picture draws is fully opaque, a convex polygon outside which it draws nothing at all, and,
// for a mostly empty picture, a few convex pieces outside which it draws nothing either. All are
// in texture coordinates (0..1, v = 0 at the top row) and already allow for bilinear filtering,
// which reads one texel beyond the point sampled. The renderer uses them to skip quads that
// opaque quads drawn after them hide completely, and to draw big pictures only where they show.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

using ConvexPolygon = std::vector<Vec2>;
// What one polygon of a shape may have, as the shapes file holds them.
constexpr size_t kMostPolygonCorners = 64;

class PictureShape {
 public:
  // Premultiplied RGBA, top row first.
  static PictureShape analyse(int width, int height, const uint8_t* rgba);
  // A shape measured before (and shipped with the pictures).
  static PictureShape fromPolygons(ConvexPolygon opaque, ConvexPolygon content,
                                   std::vector<ConvexPolygon> cover = {});

  // Empty when no useful opaque part was found.
  const ConvexPolygon& opaque() const { return opaque_; }
  // Empty when the picture is wholly transparent.
  const ConvexPolygon& content() const { return content_; }
  // Empty when the picture is best drawn over its whole rectangle.
  const std::vector<ConvexPolygon>& cover() const { return cover_; }
  // Each piece's triangles, three corner numbers each (a cover with a piece that cannot be cut
  // into any is dropped: the picture is drawn whole).
  const std::vector<std::vector<uint16_t>>& coverTriangles() const { return coverTriangles_; }
  // Every texel is fully opaque.
  bool isOpaque() const;
  bool operator==(const PictureShape&) const = default;

 private:
  void setCover(std::vector<ConvexPolygon> cover);

  ConvexPolygon opaque_;
  ConvexPolygon content_;
  std::vector<ConvexPolygon> cover_;
  std::vector<std::vector<uint16_t>> coverTriangles_;
};

// Counter-clockwise in a y-up frame (clockwise as the picture's rows run), without collinear
// corners; empty for fewer than three corners not all on a line.
ConvexPolygon convexHull(std::vector<Vec2> points);

// The part of a convex polygon on the side of the line a·x + b·y <= c. An edge is cut at the same
// point whichever way round it is walked.
ConvexPolygon clipConvex(const ConvexPolygon& polygon, float a, float b, float c);
// The part of a convex polygon inside an axis-aligned rectangle.
ConvexPolygon clipToRect(const ConvexPolygon& polygon, float minX, float minY, float maxX,
                         float maxY);

}  // namespace engine
