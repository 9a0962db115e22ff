#include "OcclusionCuller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/WorkerPool.h"

namespace engine {
namespace {

// Slack for rounding, in cells (a cell is four pixels).
constexpr float kSlack = 0.01f;
// Pixel centres nearest a cell's sides, in cells: only they decide what a cell shows.
constexpr float kFirstCentre = 0.5f / OcclusionCuller::kCellPixels;
constexpr float kLastCentre = 1 - kFirstCentre;
// How far the fourth corner may stray from making a parallelogram, in design units.
constexpr float kParallelogramTolerance = 0.01f;

bool opaqueCorners(const Vertex* quad) {
  return (quad[0].color.a & quad[1].color.a & quad[2].color.a & quad[3].color.a) == 255;
}

// Without SSE 4.1 std::floor and std::ceil are library calls; these run a few times per row of
// every quad. Far-off values are pinned well inside int's range first.
float pinned(float v) { return std::clamp(v, -1e8f, 1e8f); }
int floorToInt(float v) {
  v = pinned(v);
  int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}
int ceilToInt(float v) {
  v = pinned(v);
  int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}

uint64_t bitsFrom(int first) { return ~uint64_t{0} << first; }
uint64_t bitsTo(int last) { return last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1; }

// Below this many quads a batch is culled on one thread.
constexpr size_t kQuadsWorthStrips = 256;
constexpr size_t kMostStrips = 8;

}  // namespace

void OcclusionCuller::begin(const Rect& world, Size pixels) {
  float w = std::max(pixels.width, 1.0f);
  float h = std::max(pixels.height, 1.0f);
  layout_.origin = world.origin;
  layout_.unitsPerCell = {world.size.width / w * kCellPixels, world.size.height / h * kCellPixels};
  if (layout_.unitsPerCell.x == 0) layout_.unitsPerCell.x = 1;
  if (layout_.unitsPerCell.y == 0) layout_.unitsPerCell.y = 1;
  layout_.columns = ceilToInt(w / kCellPixels);
  layout_.rows = ceilToInt(h / kCellPixels);
}

size_t OcclusionCuller::cull(Vertex* corners, QuadPicture* pictures, size_t quadCount,
                             bool occluding, bool leavesClear) {
  if (layout_.rows == 0 || quadCount < 2 || !occluding) return quadCount;
  // Nothing in the batch can hide anything (text, sparks): leave it all to the GPU.
  bool anyOpaque = false;
  for (size_t q = 0; q < quadCount && !anyOpaque; ++q)
    anyOpaque = pictures[q].shape && !pictures[q].shape->opaque().empty();
  if (!anyOpaque) return quadCount;
  size_t strips = 1;
  if (pool_ && quadCount >= kQuadsWorthStrips)
    strips = std::min({pool_->getThreadCount(), kMostStrips, static_cast<size_t>(layout_.rows)});
  strips_.resize(strips);
  visible_.resize(strips);
  auto cullStrip = [&](size_t s) {
    int first = static_cast<int>(static_cast<size_t>(layout_.rows) * s / strips);
    int end = static_cast<int>(static_cast<size_t>(layout_.rows) * (s + 1) / strips);
    strips_[s].reset(layout_, first, end);
    visible_[s].assign(quadCount, 0);
    strips_[s].cull(corners, pictures, quadCount, occluding, leavesClear, visible_[s].data());
  };
  if (strips == 1)
    cullStrip(0);
  else
    pool_->run(strips, cullStrip);

  size_t kept = 0;
  for (size_t q = 0; q < quadCount; ++q) {
    bool shows = false;
    for (size_t s = 0; s < strips && !shows; ++s) shows = visible_[s][q] != 0;
    if (!shows) continue;
    if (kept != q) {
      std::memmove(static_cast<void*>(corners + kept * 4), corners + q * 4, 4 * sizeof(Vertex));
      pictures[kept] = pictures[q];
    }
    ++kept;
  }
  return kept;
}

void OcclusionCuller::Strip::reset(const Layout& layout, int firstRow, int endRow) {
  layout_ = layout;
  firstRow_ = firstRow;
  endRow_ = endRow;
  wordsPerRow_ = static_cast<size_t>(layout.columns + 63) / 64;
  covered_.assign(wordsPerRow_ * static_cast<size_t>(layout.rows), 0);
  left_.resize(static_cast<size_t>(layout.rows) + 1);
  right_.resize(static_cast<size_t>(layout.rows) + 1);
  bandMin_.resize(static_cast<size_t>(layout.rows));
  bandMax_.resize(static_cast<size_t>(layout.rows));
}

void OcclusionCuller::Strip::cull(const Vertex* corners, const QuadPicture* pictures,
                                  size_t quadCount, bool occluding, bool leavesClear,
                                  uint8_t* visible) {
  auto first = static_cast<float>(firstRow_);
  auto end = static_cast<float>(endRow_);
  CellPolygon polygon;
  for (size_t q = quadCount; q-- > 0;) {
    const Vertex* quad = corners + q * 4;
    // Quads clear of the strip's rows neither show in it nor cover any of it.
    float minY = quad[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
      minY = std::min(minY, quad[i].position.y);
      maxY = std::max(maxY, quad[i].position.y);
    }
    minY = (minY - layout_.origin.y) / layout_.unitsPerCell.y;
    maxY = (maxY - layout_.origin.y) / layout_.unitsPerCell.y;
    if (maxY < first - 1 || minY > end + 1) continue;
    const QuadPicture& picture = pictures[q];
    const PictureShape* shape = picture.shape;
    const ConvexPolygon* content =
        leavesClear && shape && !shape->content().empty() ? &shape->content() : nullptr;
    if (!(content && toCells(*content, picture, quad, polygon))) cornersToCells(quad, polygon);
    if (isCovered(polygon)) continue;
    visible[q] = 1;
    if (occluding && shape && !shape->opaque().empty() && opaqueCorners(quad) &&
        toCells(shape->opaque(), picture, quad, polygon))
      cover(polygon);
  }
}

bool OcclusionCuller::Strip::toCells(const ConvexPolygon& uvPolygon, const QuadPicture& picture,
                                     const Vertex* quad, CellPolygon& out) const {
  // The quad's corners in the picture's own coordinates.
  // The picture's edges come back a hair off after the round trip through the page: they are
  // put back on them.
  auto snapped = [](float v) {
    if (std::fabs(v) < 1e-5f) return 0.0f;
    if (std::fabs(v - 1) < 1e-5f) return 1.0f;
    return v;
  };
  auto own = [&](Vec2 uv) {
    return Vec2{snapped((uv.x - picture.uvOrigin.x) / picture.uvScale.x),
                snapped((uv.y - picture.uvOrigin.y) / picture.uvScale.y)};
  };
  Vertex bl = quad[0];
  Vertex br = quad[1];
  Vertex tl = quad[2];
  Vertex tr = quad[3];
  bl.uv = own(bl.uv);
  br.uv = own(br.uv);
  tl.uv = own(tl.uv);
  tr.uv = own(tr.uv);
  float du = br.uv.x - bl.uv.x;
  float dv = tl.uv.y - bl.uv.y;
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return false;
  if (br.uv.y != bl.uv.y || tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tr.uv.y != tl.uv.y)
    return false;
  Vec2 fourth = br.position + tl.position - bl.position;
  if (std::fabs(fourth.x - tr.position.x) > kParallelogramTolerance ||
      std::fabs(fourth.y - tr.position.y) > kParallelogramTolerance)
    return false;
  Vec2 alongU = (br.position - bl.position) * (1 / du);
  Vec2 alongV = (tl.position - bl.position) * (1 / dv);

  float minU = std::min(bl.uv.x, br.uv.x), maxU = std::max(bl.uv.x, br.uv.x);
  float minV = std::min(bl.uv.y, tl.uv.y), maxV = std::max(bl.uv.y, tl.uv.y);
  bool whole = minU <= 0 && minV <= 0 && maxU >= 1 && maxV >= 1;
  ConvexPolygon clipped;
  if (!whole) clipped = clipToRect(uvPolygon, minU, minV, maxU, maxV);
  const ConvexPolygon& source = whole ? uvPolygon : clipped;
  if (source.size() < 3 || source.size() > std::size(out.points)) return false;
  out.count = static_cast<int>(source.size());
  for (int i = 0; i < out.count; ++i) {
    Vec2 uv = source[static_cast<size_t>(i)];
    Vec2 p = bl.position + alongU * (uv.x - bl.uv.x) + alongV * (uv.y - bl.uv.y);
    out.points[i] = {(p.x - layout_.origin.x) / layout_.unitsPerCell.x,
                     (p.y - layout_.origin.y) / layout_.unitsPerCell.y};
  }
  return true;
}

void OcclusionCuller::Strip::cornersToCells(const Vertex* quad, CellPolygon& out) const {
  const int order[4] = {0, 1, 3, 2};
  out.count = 4;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = quad[order[i]].position;
    out.points[i] = {(p.x - layout_.origin.x) / layout_.unitsPerCell.x,
                     (p.y - layout_.origin.y) / layout_.unitsPerCell.y};
  }
}

void OcclusionCuller::Strip::traceEdges(const CellPolygon& polygon, int& firstLine, int& lastLine) {
  float minY = polygon.points[0].y, maxY = minY;
  for (int i = 1; i < polygon.count; ++i) {
    minY = std::min(minY, polygon.points[i].y);
    maxY = std::max(maxY, polygon.points[i].y);
  }
  firstLine = std::max(firstRow_, ceilToInt(minY));
  lastLine = std::min(endRow_, floorToInt(maxY));
  for (int line = firstLine; line <= lastLine; ++line) {
    left_[static_cast<size_t>(line)] = std::numeric_limits<float>::infinity();
    right_[static_cast<size_t>(line)] = -std::numeric_limits<float>::infinity();
  }
  for (int i = 0; i < polygon.count; ++i) {
    Vec2 p = polygon.points[i];
    Vec2 q = polygon.points[(i + 1) % polygon.count];
    if (p.y == q.y) continue;
    int lo = std::max(firstLine, ceilToInt(std::min(p.y, q.y)));
    int hi = std::min(lastLine, floorToInt(std::max(p.y, q.y)));
    float slope = (q.x - p.x) / (q.y - p.y);
    for (int line = lo; line <= hi; ++line) {
      float x = p.x + slope * (static_cast<float>(line) - p.y);
      auto at = static_cast<size_t>(line);
      left_[at] = std::min(left_[at], x);
      right_[at] = std::max(right_[at], x);
    }
  }
}

bool OcclusionCuller::Strip::isCovered(const CellPolygon& polygon) {
  float minX = polygon.points[0].x, maxX = minX, minY = polygon.points[0].y, maxY = minY;
  for (int i = 1; i < polygon.count; ++i) {
    minX = std::min(minX, polygon.points[i].x);
    maxX = std::max(maxX, polygon.points[i].x);
    minY = std::min(minY, polygon.points[i].y);
    maxY = std::max(maxY, polygon.points[i].y);
  }
  // Anything not finite is left to the GPU to make sense of.
  if (!std::isfinite(minX + maxX + minY + maxY)) return false;
  auto columns = static_cast<float>(layout_.columns);
  auto rows = static_cast<float>(layout_.rows);
  // Wholly outside the target: nothing of it would be seen.
  if (maxX < 0 || maxY < 0 || minX > columns || minY > rows) return true;

  // The rows and columns of cells with a pixel centre it might cover.
  int firstBand = std::max(firstRow_, ceilToInt(minY - kLastCentre - kSlack));
  int lastBand = std::min(endRow_ - 1, floorToInt(maxY - kFirstCentre + kSlack));
  if (firstBand > lastBand) return true;
  // Deep in a pile the whole bounding box is covered already: no need to follow the edges.
  int firstColumn = std::max(0, ceilToInt(minX - kLastCentre - kSlack));
  int lastColumn = std::min(layout_.columns - 1, floorToInt(maxX - kFirstCentre + kSlack));
  bool boxCovered = true;
  for (int band = firstBand; band <= lastBand && boxCovered; ++band)
    boxCovered = rowCovered(band, firstColumn, lastColumn);
  if (boxCovered) return true;
  for (int band = firstBand; band <= lastBand; ++band) {
    bandMin_[static_cast<size_t>(band)] = std::numeric_limits<float>::infinity();
    bandMax_[static_cast<size_t>(band)] = -std::numeric_limits<float>::infinity();
  }
  for (int i = 0; i < polygon.count; ++i) {
    Vec2 p = polygon.points[i];
    int band = std::clamp(floorToInt(p.y), firstBand, lastBand);
    auto at = static_cast<size_t>(band);
    bandMin_[at] = std::min(bandMin_[at], p.x);
    bandMax_[at] = std::max(bandMax_[at], p.x);
  }
  int firstLine = 0, lastLine = -1;
  traceEdges(polygon, firstLine, lastLine);
  for (int band = firstBand; band <= lastBand; ++band) {
    auto at = static_cast<size_t>(band);
    float lo = bandMin_[at], hi = bandMax_[at];
    for (int line : {band, band + 1}) {
      if (line < firstLine || line > lastLine) continue;
      lo = std::min(lo, left_[static_cast<size_t>(line)]);
      hi = std::max(hi, right_[static_cast<size_t>(line)]);
    }
    if (lo > hi) continue;
    int first = std::max(0, ceilToInt(lo - kLastCentre - kSlack));
    int last = std::min(layout_.columns - 1, floorToInt(hi - kFirstCentre + kSlack));
    if (first > last) continue;
    if (!rowCovered(band, first, last)) return false;
  }
  return true;
}

void OcclusionCuller::Strip::cover(const CellPolygon& polygon) {
  int firstLine = 0, lastLine = -1;
  traceEdges(polygon, firstLine, lastLine);
  for (int band = firstLine; band < lastLine; ++band) {
    auto top = static_cast<size_t>(band);
    float lo = std::max(left_[top], left_[top + 1]);
    float hi = std::min(right_[top], right_[top + 1]);
    int first = std::max(0, ceilToInt(lo - kFirstCentre + kSlack));
    int last = std::min(layout_.columns - 1, floorToInt(hi - kLastCentre - kSlack));
    if (first <= last) setRow(band, first, last);
  }
}

bool OcclusionCuller::Strip::rowCovered(int row, int first, int last) const {
  const uint64_t* words = covered_.data() + static_cast<size_t>(row) * wordsPerRow_;
  int firstWord = first / 64, lastWord = last / 64;
  for (int w = firstWord; w <= lastWord; ++w) {
    uint64_t need = ~uint64_t{0};
    if (w == firstWord) need &= bitsFrom(first % 64);
    if (w == lastWord) need &= bitsTo(last % 64);
    if ((words[w] & need) != need) return false;
  }
  return true;
}

void OcclusionCuller::Strip::setRow(int row, int first, int last) {
  uint64_t* words = covered_.data() + static_cast<size_t>(row) * wordsPerRow_;
  int firstWord = first / 64, lastWord = last / 64;
  for (int w = firstWord; w <= lastWord; ++w) {
    uint64_t bits = ~uint64_t{0};
    if (w == firstWord) bits &= bitsFrom(first % 64);
    if (w == lastWord) bits &= bitsTo(last % 64);
    words[w] |= bits;
  }
}

}  // namespace engine
