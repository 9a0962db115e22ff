#include "PictureShape.h"

#include "PictureCover.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr uint8_t kOpaque = 255;
// Rays cast from the most deeply opaque texel to find the opaque polygon's corners.
constexpr int kRays = 16;
// Bilinear filtering reads texels up to one away from the point sampled; half a texel more
// covers the ray's step. Only a first guess: the check of every texel under the polygon decides.
constexpr float kFilterMargin = 1.5f;
// Polygons smaller than this (in texels from the centre) are not worth testing against.
constexpr float kSmallestRadius = 2.0f;
// How far the first guess may be pulled in, and in how many halvings the scale is found.
constexpr float kSmallestShrink = 0.02f;
constexpr int kShrinkSteps = 10;

ConvexPolygon rectangle(float minX, float minY, float maxX, float maxY) {
  return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

Vec2 direction(int k) {
  float angle = static_cast<float>(k) * 6.2831853f / kRays;
  return {std::cos(angle), std::sin(angle)};
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

ConvexPolygon scaled(const ConvexPolygon& polygon, float sx, float sy) {
  ConvexPolygon out;
  out.reserve(polygon.size());
  for (Vec2 p : polygon) out.push_back({p.x * sx, p.y * sy});
  return out;
}

// A convex polygon round every texel that is not wholly transparent, grown by what filtering
// reaches: the rectangle cut by supporting lines in every other ray direction (an octagon, cheap
// to test against).
ConvexPolygon contentPolygon(int width, int height, const uint8_t* rgba) {
  float support[kRays];
  for (float& h : support) h = -std::numeric_limits<float>::infinity();
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    int first = 0, last = width - 1;
    while (first < width && row[first * 4 + 3] == 0) ++first;
    if (first == width) continue;
    while (row[last * 4 + 3] == 0) --last;
    any = true;
    // Only a row's outermost texels can hold up the hull; texel (i, j) can colour points in
    // [i - 1, i + 2] × [j - 1, j + 2].
    auto top = static_cast<float>(y - 1);
    auto bottom = static_cast<float>(y + 2);
    Vec2 corners[4] = {{static_cast<float>(first - 1), top},
                       {static_cast<float>(first - 1), bottom},
                       {static_cast<float>(last + 2), top},
                       {static_cast<float>(last + 2), bottom}};
    for (int k = 0; k < kRays; ++k) {
      Vec2 d = direction(k);
      for (Vec2 c : corners) support[k] = std::max(support[k], d.x * c.x + d.y * c.y);
    }
  }
  if (!any) return {};
  auto w = static_cast<float>(width);
  auto h = static_cast<float>(height);
  ConvexPolygon polygon = rectangle(0, 0, w, h);
  for (int k = 0; k < kRays; k += 2) {
    Vec2 d = direction(k);
    // A hair outwards, so rounding never cuts into the picture.
    polygon = clipConvex(polygon, d.x, d.y, support[k] + 0.01f);
  }
  return polygon;
}

class OpaqueFinder {
 public:
  OpaqueFinder(int width, int height, const uint8_t* rgba)
      : width_(width), height_(height), rgba_(rgba) {}

  ConvexPolygon find() const {
    Vec2 centre;
    if (!deepestTexel(centre)) return {};
    float radii[kRays];
    for (int k = 0; k < kRays; ++k) radii[k] = std::max(0.0f, rayLength(centre, k) - kFilterMargin);
    // The rays' ends outline a star wherever the picture curves inwards; the renderer needs a
    // convex polygon, so their hull is what must pass the check.
    auto polygonAt = [&](float shrink) {
      std::vector<Vec2> ends;
      for (int k = 0; k < kRays; ++k) ends.push_back(centre + direction(k) * radii[k] * shrink);
      return convexHull(std::move(ends));
    };
    float longest = *std::max_element(std::begin(radii), std::end(radii));
    if (longest < kSmallestRadius) return {};
    // Pulled in evenly, as little as will do: the largest scale found by halving the interval
    // at which no texel under it is anything but opaque.
    float best = 0;
    if (onlyOpaqueUnder(polygonAt(1))) {
      best = 1;
    } else {
      float low = kSmallestShrink, high = 1;
      for (int step = 0; step < kShrinkSteps; ++step) {
        float middle = (low + high) / 2;
        if (onlyOpaqueUnder(polygonAt(middle))) {
          best = low = middle;
        } else {
          high = middle;
        }
      }
      if (best == 0 && onlyOpaqueUnder(polygonAt(kSmallestShrink))) best = kSmallestShrink;
    }
    if (best == 0 || longest * best < kSmallestRadius) return {};
    return polygonAt(best);
  }

 private:
  bool opaque(int x, int y) const {
    return rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                     4 +
                 3] == kOpaque;
  }

  // The centre of the opaque texel farthest (in chessboard steps) from any other texel; beyond
  // the picture's edges counts as opaque, as clamped sampling repeats the edge.
  bool deepestTexel(Vec2& centre) const {
    std::vector<int> depth(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    auto at = [&](int x, int y) -> int& {
      return depth[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    };
    constexpr int kFar = INT_MAX / 2;
    auto depthOr = [&](int x, int y) {
      return x < 0 || y < 0 || x >= width_ || y >= height_ ? kFar : at(x, y);
    };
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (!opaque(x, y)) {
          at(x, y) = 0;
          continue;
        }
        int d = std::min(
            {depthOr(x - 1, y), depthOr(x - 1, y - 1), depthOr(x, y - 1), depthOr(x + 1, y - 1)});
        at(x, y) = d == kFar ? kFar : d + 1;
      }
    int best = 0;
    Vec2 sum;
    int ties = 0;
    for (int y = height_ - 1; y >= 0; --y)
      for (int x = width_ - 1; x >= 0; --x) {
        int& d = at(x, y);
        if (d == 0) continue;
        int around = std::min(
            {depthOr(x + 1, y), depthOr(x + 1, y + 1), depthOr(x, y + 1), depthOr(x - 1, y + 1)});
        if (around != kFar) d = std::min(d, around + 1);
        Vec2 middle{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        if (d > best) {
          best = d;
          centre = middle;
          sum = {};
          ties = 0;
        }
        if (d == best) {
          sum += middle;
          ++ties;
        }
      }
    // Of several equally deep texels (a symmetric picture) the middle one, if it is opaque.
    if (ties > 1) {
      Vec2 mean = sum * (1 / static_cast<float>(ties));
      if (opaque(static_cast<int>(mean.x), static_cast<int>(mean.y))) centre = mean;
    }
    return best > 0;
  }

  // How far a ray from `from` runs over opaque texels, or to the picture's edge.
  float rayLength(Vec2 from, int k) const {
    Vec2 step = direction(k);
    float limit = static_cast<float>(width_ + height_);
    for (float t = 0; t < limit; t += 0.5f) {
      Vec2 p = from + step * t;
      if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(width_) ||
          p.y >= static_cast<float>(height_))
        return t + kFilterMargin;
      if (!opaque(static_cast<int>(p.x), static_cast<int>(p.y))) return t;
    }
    return limit;
  }

  // Whether every texel that filtering could read for a point of the polygon is opaque.
  bool onlyOpaqueUnder(const ConvexPolygon& polygon) const {
    if (polygon.empty()) return false;
    float minY = polygon[0].y, maxY = polygon[0].y;
    for (Vec2 p : polygon) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    int firstRow = std::max(0, static_cast<int>(std::floor(minY - 1.5f)));
    int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(maxY + 0.5f)));
    for (int j = firstRow; j <= lastRow; ++j) {
      auto row = static_cast<float>(j);
      ConvexPolygon band = clipConvex(polygon, 0, -1, -(row - 0.51f));
      band = clipConvex(band, 0, 1, row + 1.51f);
      if (band.empty()) continue;
      float minX = band[0].x, maxX = band[0].x;
      for (Vec2 p : band) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
      }
      // Texel i is read for points in [i - 0.5, i + 1.5); a hair more either side for rounding.
      int first = std::max(0, static_cast<int>(std::floor(minX - 1.51f)) + 1);
      int last = std::min(width_ - 1, static_cast<int>(std::floor(maxX + 0.51f)));
      for (int i = first; i <= last; ++i)
        if (!opaque(i, j)) return false;
    }
    return true;
  }

  int width_;
  int height_;
  const uint8_t* rgba_;
};

}  // namespace

// Andrew's monotone chain.
ConvexPolygon convexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return {};
  ConvexPolygon hull(points.size() * 2);
  size_t k = 0;
  for (Vec2 p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull.size() >= 3 ? hull : ConvexPolygon{};
}

ConvexPolygon clipConvex(const ConvexPolygon& polygon, float a, float b, float c) {
  ConvexPolygon out;
  size_t n = polygon.size();
  out.reserve(n + 1);
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = polygon[i];
    Vec2 q = polygon[(i + 1) % n];
    float dp = a * p.x + b * p.y - c;
    float dq = a * q.x + b * q.y - c;
    if (dp <= 0) out.push_back(p);
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
      // From the same end whichever way the edge is walked, so two polygons sharing the edge
      // are cut at the very same point.
      bool swap = q.x < p.x || (q.x == p.x && q.y < p.y);
      Vec2 from = swap ? q : p, to = swap ? p : q;
      float dFrom = swap ? dq : dp, dTo = swap ? dp : dq;
      out.push_back(from + (to - from) * (dFrom / (dFrom - dTo)));
    }
  }
  return out.size() >= 3 ? out : ConvexPolygon{};
}

ConvexPolygon clipToRect(const ConvexPolygon& polygon, float minX, float minY, float maxX,
                         float maxY) {
  ConvexPolygon out = clipConvex(polygon, -1, 0, -minX);
  out = clipConvex(out, 1, 0, maxX);
  out = clipConvex(out, 0, -1, -minY);
  return clipConvex(out, 0, 1, maxY);
}

void PictureShape::setCover(std::vector<ConvexPolygon> cover) {
  cover_.clear();
  coverTriangles_.clear();
  for (ConvexPolygon& piece : cover) {
    std::vector<uint16_t> triangles = triangulate(piece);
    // A piece that cannot be cut into triangles: the picture is drawn whole instead.
    if (triangles.empty()) {
      cover_.clear();
      coverTriangles_.clear();
      return;
    }
    cover_.push_back(std::move(piece));
    coverTriangles_.push_back(std::move(triangles));
  }
}

bool PictureShape::isOpaque() const { return opaque_ == rectangle(0, 0, 1, 1); }

PictureShape PictureShape::fromPolygons(ConvexPolygon opaque, ConvexPolygon content,
                                        std::vector<ConvexPolygon> cover) {
  PictureShape shape;
  shape.opaque_ = std::move(opaque);
  shape.content_ = std::move(content);
  shape.setCover(std::move(cover));
  return shape;
}

PictureShape PictureShape::analyse(int width, int height, const uint8_t* rgba) {
  PictureShape shape;
  if (width <= 0 || height <= 0 || !rgba) return shape;
  float sx = 1 / static_cast<float>(width);
  float sy = 1 / static_cast<float>(height);
  size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
  bool allOpaque = true;
  for (size_t i = 0; i < texels && allOpaque; ++i) allOpaque = rgba[i * 4 + 3] == kOpaque;
  if (allOpaque) {
    shape.opaque_ = rectangle(0, 0, 1, 1);
    shape.content_ = shape.opaque_;
    return shape;
  }
  shape.content_ = scaled(contentPolygon(width, height, rgba), sx, sy);
  std::vector<ConvexPolygon> cover;
  for (const ConvexPolygon& piece : findCover(width, height, rgba)) {
    // On the picture exactly, as the shapes file requires, whatever the scaling rounds to.
    ConvexPolygon onPicture = scaled(piece, sx, sy);
    for (Vec2& p : onPicture) p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
    cover.push_back(std::move(onPicture));
  }
  shape.setCover(std::move(cover));
  // Rays that reach the edge end a step beyond it; nothing outside the picture is drawn.
  ConvexPolygon opaque = scaled(OpaqueFinder(width, height, rgba).find(), sx, sy);
  shape.opaque_ = clipToRect(opaque, 0, 0, 1, 1);
  return shape;
}

}  // namespace engine
