#include "PictureCover.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

// Rows are first gathered in slabs this many texels tall, one piece per run of reached columns.
constexpr int kSlab = 8;
// Two pieces become one when their hull adds at most this many texels, and this share of theirs.
constexpr double kMergeSlack = 256;
constexpr double kMergeShare = 0.05;
// Pieces not meeting along a row stay at least this far apart, so no edge is shared but rows.
constexpr float kLeastGap = 0.5f;
// A cover is kept only when it leaves out at least a quarter of the rectangle, in few pieces.
constexpr double kMostCoveredShare = 0.75;
constexpr size_t kMostPieces = 48;
constexpr size_t kMostCorners = 32;
// A piece's corners are thinned out to about this many, each step adding at most so many texels
// (thin triangles cost the rasteriser more than the pixels they save).
constexpr size_t kFewCorners = 6;
constexpr double kMostAddedByThinning = 64;
// Past this many pieces before merging (a noisy picture) a cover is not worth looking for.
constexpr size_t kMostSlabPieces = 2048;

double area(const ConvexPolygon& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % polygon.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(twice) / 2;
}

struct Piece {
  ConvexPolygon hull;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  double area = 0;
  bool alive = true;

  explicit Piece(ConvexPolygon polygon) : hull(std::move(polygon)) {
    minX = maxX = hull[0].x;
    minY = maxY = hull[0].y;
    for (Vec2 p : hull) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    area = engine::area(hull);
  }
};

// Whether two convex polygons are far enough apart: on either side of a row, or of any of their
// edges with a gap.
bool apart(const Piece& p, const Piece& q) {
  if (p.maxY <= q.minY || q.maxY <= p.minY) return true;
  if (p.maxX + kLeastGap <= q.minX || q.maxX + kLeastGap <= p.minX) return true;
  auto separatedByAnEdgeOf = [&](const ConvexPolygon& edges) {
    for (size_t i = 0; i < edges.size(); ++i) {
      Vec2 e = edges[(i + 1) % edges.size()] - edges[i];
      float length = e.length();
      if (length <= 0) continue;
      Vec2 n{e.y / length, -e.x / length};
      auto extent = [&](const ConvexPolygon& polygon, float& lo, float& hi) {
        lo = hi = n.x * polygon[0].x + n.y * polygon[0].y;
        for (Vec2 v : polygon) {
          float d = n.x * v.x + n.y * v.y;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
      };
      float plo, phi, qlo, qhi;
      extent(p.hull, plo, phi);
      extent(q.hull, qlo, qhi);
      if (std::max(qlo - phi, plo - qhi) >= kLeastGap) return true;
    }
    return false;
  };
  return separatedByAnEdgeOf(p.hull) || separatedByAnEdgeOf(q.hull);
}

// One piece per run of columns that the texels of and around a slab reach into it.
std::vector<Piece> slabPieces(int width, int height, const uint8_t* rgba) {
  std::vector<std::vector<std::pair<int, int>>> runs(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width;) {
      if (row[x * 4 + 3] == 0) {
        ++x;
        continue;
      }
      int first = x;
      while (x < width && row[x * 4 + 3] != 0) ++x;
      runs[static_cast<size_t>(y)].push_back({first, x - 1});
    }
  }
  struct Span {
    int from, to;     // columns reached
    int top, bottom;  // rows reached, inside the slab
  };
  std::vector<Piece> pieces;
  for (int y0 = 0; y0 < height; y0 += kSlab) {
    int y1 = std::min(y0 + kSlab, height);
    std::vector<Span> spans;
    // Texel (i, j) colours points in [i - 1, i + 2] × [j - 1, j + 2]: rows just outside the slab
    // reach into it.
    for (int j = std::max(0, y0 - 1); j <= std::min(height - 1, y1); ++j) {
      int top = std::max(j - 1, y0), bottom = std::min(j + 2, y1);
      if (top >= bottom) continue;
      for (auto [first, last] : runs[static_cast<size_t>(j)])
        spans.push_back({std::max(first - 1, 0), std::min(last + 2, width), top, bottom});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    for (size_t i = 0; i < spans.size();) {
      int reach = spans[i].to;
      std::vector<Vec2> corners;
      for (; i < spans.size() && spans[i].from <= reach; ++i) {
        const Span& s = spans[i];
        reach = std::max(reach, s.to);
        for (int x : {s.from, s.to})
          for (int y : {s.top, s.bottom})
            corners.push_back({static_cast<float>(x), static_cast<float>(y)});
      }
      ConvexPolygon hull = convexHull(std::move(corners));
      // Every run has width and height; should one not, no cover rather than one with a hole.
      if (hull.empty()) return {};
      pieces.emplace_back(std::move(hull));
    }
  }
  return pieces;
}

// Joins pieces stacked on each other while their hull adds little and keeps clear of the rest.
void mergeStacked(std::vector<Piece>& pieces) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < pieces.size(); ++a) {
      if (!pieces[a].alive) continue;
      for (size_t b = 0; b < pieces.size(); ++b) {
        Piece& upper = pieces[a];
        const Piece& lower = pieces[b];
        if (b == a || !lower.alive || lower.minY != upper.maxY || lower.minX >= upper.maxX ||
            upper.minX >= lower.maxX)
          continue;
        std::vector<Vec2> corners = upper.hull;
        corners.insert(corners.end(), lower.hull.begin(), lower.hull.end());
        Piece joined(convexHull(std::move(corners)));
        double added = joined.area - upper.area - lower.area;
        if (joined.hull.size() > kMostCorners ||
            added > kMergeSlack + kMergeShare * (upper.area + lower.area))
          continue;
        bool clear = true;
        for (size_t c = 0; c < pieces.size() && clear; ++c)
          if (c != a && c != b && pieces[c].alive) clear = apart(joined, pieces[c]);
        if (!clear) continue;
        pieces[b].alive = false;
        pieces[a] = std::move(joined);
        merged = true;
        b = static_cast<size_t>(-1);  // the taller piece may now rest on others
      }
    }
  }
  std::erase_if(pieces, [](const Piece& p) { return !p.alive; });
}

bool onARowEdge(const ConvexPolygon& hull, size_t i) {
  size_t n = hull.size();
  return hull[i].y == hull[(i + 1) % n].y || hull[i].y == hull[(i + n - 1) % n].y;
}

// The point where the lines through a, b and through c, d meet, if they do ahead of b and c.
bool meetAhead(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& at) {
  Vec2 r = b - a, s = c - d;
  float denominator = r.x * s.y - r.y * s.x;
  if (std::fabs(denominator) < 1e-9f) return false;
  Vec2 ac = d - a;
  float t = (ac.x * s.y - ac.y * s.x) / denominator;
  float u = (ac.x * r.y - ac.y * r.x) / denominator;
  if (t < 1 || u < 1) return false;
  at = a + r * t;
  return true;
}

// Fewer corners: an edge is dropped by running its two neighbours on until they meet, which only
// grows the piece; never an edge along a row or next to one, never beyond the picture or the
// piece's rows, and never nearer another piece than they may come.
void thinCorners(std::vector<Piece>& pieces, int width) {
  for (size_t k = 0; k < pieces.size(); ++k) {
    while (pieces[k].hull.size() > kFewCorners) {
      const ConvexPolygon& hull = pieces[k].hull;
      size_t n = hull.size();
      double cheapest = kMostAddedByThinning;
      ConvexPolygon best;
      for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        if (onARowEdge(hull, i) || onARowEdge(hull, j)) continue;
        Vec2 meet;
        if (!meetAhead(hull[(i + n - 1) % n], hull[i], hull[j], hull[(j + 1) % n], meet)) continue;
        if (meet.x < 0 || meet.x > static_cast<float>(width) || meet.y < pieces[k].minY ||
            meet.y > pieces[k].maxY)
          continue;
        double added = area({hull[i], meet, hull[j]});
        if (added >= cheapest) continue;
        ConvexPolygon thinner;
        for (size_t m = 0; m < n; ++m) {
          if (m == j) continue;
          thinner.push_back(m == i ? meet : hull[m]);
        }
        Piece candidate(thinner);
        bool clear = true;
        for (size_t c = 0; c < pieces.size() && clear; ++c)
          if (c != k) clear = apart(candidate, pieces[c]);
        if (!clear) continue;
        cheapest = added;
        best = std::move(thinner);
      }
      if (best.empty()) break;
      pieces[k] = Piece(std::move(best));
    }
  }
}

// Gives every row edge a corner wherever another piece has one on that row, so that pieces
// meeting along a row share their edges' ends.
std::vector<ConvexPolygon> withSharedCorners(const std::vector<Piece>& pieces) {
  std::map<float, std::vector<float>> cornersOnRow;
  for (const Piece& piece : pieces)
    for (Vec2 p : piece.hull) cornersOnRow[p.y].push_back(p.x);
  std::vector<ConvexPolygon> out;
  for (const Piece& piece : pieces) {
    ConvexPolygon polygon;
    const ConvexPolygon& hull = piece.hull;
    for (size_t i = 0; i < hull.size(); ++i) {
      Vec2 p = hull[i];
      Vec2 q = hull[(i + 1) % hull.size()];
      polygon.push_back(p);
      if (p.y != q.y) continue;
      std::vector<float> between;
      for (float x : cornersOnRow[p.y])
        if (x > std::min(p.x, q.x) && x < std::max(p.x, q.x)) between.push_back(x);
      std::sort(between.begin(), between.end());
      between.erase(std::unique(between.begin(), between.end()), between.end());
      if (p.x > q.x) std::reverse(between.begin(), between.end());
      for (float x : between) polygon.push_back({x, p.y});
    }
    out.push_back(std::move(polygon));
  }
  return out;
}

}  // namespace

std::vector<uint16_t> triangulate(const ConvexPolygon& polygon) {
  size_t n = polygon.size();
  if (n < 3 || n > kMostPolygonCorners * 2) return {};
  constexpr double kNone = 1e30;
  // best[i][j]: the least length of the edges drawn inside corners i..j, split at split[i][j].
  std::vector<double> best(n * n, 0);
  std::vector<size_t> split(n * n, 0);
  auto at = [n](size_t i, size_t j) { return i * n + j; };
  auto flat = [&](size_t i, size_t k, size_t j) {
    return area({polygon[i], polygon[k], polygon[j]}) < 1e-9;
  };
  for (size_t span = 2; span < n; ++span)
    for (size_t i = 0; i + span < n; ++i) {
      size_t j = i + span;
      double least = kNone;
      for (size_t k = i + 1; k < j; ++k) {
        if (flat(i, k, j) || best[at(i, k)] >= kNone || best[at(k, j)] >= kNone) continue;
        double inside = best[at(i, k)] + best[at(k, j)];
        if (k > i + 1) inside += polygon[i].distance(polygon[k]);
        if (j > k + 1) inside += polygon[k].distance(polygon[j]);
        if (inside < least) {
          least = inside;
          split[at(i, j)] = k;
        }
      }
      best[at(i, j)] = least;
    }
  if (best[at(0, n - 1)] >= kNone) return {};
  std::vector<uint16_t> triangles;
  std::vector<std::pair<size_t, size_t>> open{{0, n - 1}};
  while (!open.empty()) {
    auto [i, j] = open.back();
    open.pop_back();
    if (j < i + 2) continue;
    size_t k = split[at(i, j)];
    triangles.insert(triangles.end(), {static_cast<uint16_t>(i), static_cast<uint16_t>(k),
                                       static_cast<uint16_t>(j)});
    open.push_back({i, k});
    open.push_back({k, j});
  }
  return triangles;
}

std::vector<ConvexPolygon> findCover(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  std::vector<Piece> pieces = slabPieces(width, height, rgba);
  if (pieces.empty() || pieces.size() > kMostSlabPieces) return {};
  mergeStacked(pieces);
  // Thinning looks at every pair of pieces: too many pieces end the search first.
  if (pieces.size() > kMostPieces) return {};
  thinCorners(pieces, width);
  double covered = 0;
  for (const Piece& piece : pieces) covered += piece.area;
  if (covered > kMostCoveredShare * static_cast<double>(width) * height) return {};
  std::vector<ConvexPolygon> cover = withSharedCorners(pieces);
  for (const ConvexPolygon& polygon : cover)
    if (polygon.size() > kMostPolygonCorners) return {};
  return cover;
}

}  // namespace engine
