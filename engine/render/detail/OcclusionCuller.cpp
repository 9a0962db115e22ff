/*
 * Finds the quads of a run of batches that later opaque quads paint over, then rewrites the
 * batches' own vectors without them. The grid has to be set by begin first; cull then numbers the
 * quads through the whole run and lets each Strip walk them backwards over its own band of rows,
 * testing a quad against its bitmap before adding that quad to it. The strips write to nothing of
 * each other's, so they can run side by side, and their verdicts and parts are joined on the
 * calling thread afterwards. Rounding leans towards drawing: the area a quad is tested with is
 * rounded outwards, the area it covers inwards.
 */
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
// With four pixels to a side the centres lie at 0.125, 0.375, 0.625 and 0.875 of a cell, so the
// two constants are 0.125 and 0.875.
constexpr float kLastCentre = 1 - kFirstCentre;
// How far the fourth corner may stray from making a parallelogram, in design units.
constexpr float kParallelogramTolerance = 0.01f;

// The AND keeps the full 255 only if each corner has it: a single corner at 254 gives 254, and the
// quad then hides nothing.
bool opaqueCorners(const Vertex* quad) {
  return (quad[0].color.a & quad[1].color.a & quad[2].color.a & quad[3].color.a) == 255;
}

// Without SSE 4.1 std::floor and std::ceil are library calls; these run a few times per row of
// every quad. Far-off values are pinned well inside int's range first.
float pinned(float v) { return std::clamp(v, -1e8f, 1e8f); }
// The cast truncates towards zero, which is one too high for a negative fraction: -1.5 becomes -1,
// and the comparison takes it down to -2.
int floorToInt(float v) {
  v = pinned(v);
  int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}
// The mirror case: 1.2 truncates to 1 and is raised to 2, while -1.5 truncates to -1, which is
// already its ceiling.
int ceilToInt(float v) {
  v = pinned(v);
  int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}

// Bits `first` to 63. The argument has to stay below 64, as a wider shift is undefined; callers
// pass a remainder by 64.
uint64_t bitsFrom(int first) { return ~uint64_t{0} << first; }
// Bits 0 to `last`, both included: 2 gives binary 111. 63 has its own branch because the general
// formula would shift by 64.
uint64_t bitsTo(int last) { return last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1; }

// Below this many quads a run is culled on one thread.
constexpr size_t kQuadsWorthStrips = 256;
constexpr size_t kMostStrips = 8;

// An upright rectangle of one colour showing an upright part of its picture, big enough to be
// worth cutting.
bool cuttable(const Vertex* quad, Vec2 unitsPerCell) {
  const Vertex& bl = quad[0];
  const Vertex& br = quad[1];
  const Vertex& tl = quad[2];
  const Vertex& tr = quad[3];
  // The comparisons are exact because appendParts rebuilds the quad from two x values, two y
  // values and one colour; a slightly sheared or shaded quad would come out changed.
  if (bl.position.y != br.position.y || tl.position.y != tr.position.y ||
      bl.position.x != tl.position.x || br.position.x != tr.position.x || bl.uv.y != br.uv.y ||
      tl.uv.y != tr.uv.y || bl.uv.x != tl.uv.x || br.uv.x != tr.uv.x ||
      !(bl.color == br.color && bl.color == tl.color && bl.color == tr.color))
    return false;
  // The absolute value lets mirrored quads through. The test is on area, not on sides: 1024 × 16
  // pixels gives 16384, just enough. A quad with no width or height has area 0 and stays whole.
  double pixelsWide = std::fabs(static_cast<double>(br.position.x) - bl.position.x) /
                      unitsPerCell.x * OcclusionCuller::kCellPixels;
  double pixelsHigh = std::fabs(static_cast<double>(tl.position.y) - bl.position.y) /
                      unitsPerCell.y * OcclusionCuller::kCellPixels;
  return pixelsWide * pixelsHigh >= OcclusionCuller::kLeastCutPixels;
}

}  // namespace

// Sizes under one pixel are raised to one, so there is at least one row and one column and no
// division by zero. A world 960 units wide shown on 1920 pixels gets 2 units per cell.
void OcclusionCuller::begin(const Rect& world, Size pixels) {
  float w = std::max(pixels.width, 1.0f);
  float h = std::max(pixels.height, 1.0f);
  layout_.origin = world.origin;
  layout_.unitsPerCell = {world.size.width / w * kCellPixels, world.size.height / h * kCellPixels};
  // Positions are divided by these, so a world of no width or height falls back to 1.
  if (layout_.unitsPerCell.x == 0) layout_.unitsPerCell.x = 1;
  if (layout_.unitsPerCell.y == 0) layout_.unitsPerCell.y = 1;
  // Rounded up, so that pixels in a last partial cell belong to the grid too: 1080 pixels make 270
  // rows, 1082 make 271.
  layout_.columns = ceilToInt(w / kCellPixels);
  layout_.rows = ceilToInt(h / kCellPixels);
}

// Runs in three steps: the strips mark what shows and collect parts, the strips' counts decide
// which quads are worth cutting, and one forward pass rewrites the batches. An early return leaves
// the batches untouched and both counts at zero.
OcclusionCuller::Outcome OcclusionCuller::cull(CullBatch* batches, size_t batchCount) {
  Outcome outcome;
  // The row count is zero until begin has been called.
  if (layout_.rows == 0 || batchCount == 0) return outcome;
  firsts_.resize(batchCount);
  size_t total = 0;
  // Nothing that can hide anything (text, sparks): leave it all to the GPU.
  bool anyOpaque = false;
  // Numbers run on from batch to batch: with batches of 3 and 5 quads the firsts are 0 and 3, so
  // quad 2 of the second batch is number 5. Strips, parts and flags all refer to quads by this
  // number.
  for (size_t b = 0; b < batchCount; ++b) {
    firsts_[b] = static_cast<uint32_t>(total);
    const std::vector<QuadPicture>& pictures = *batches[b].pictures;
    total += pictures.size();
    for (size_t q = 0; q < pictures.size() && batches[b].occluding && !anyOpaque; ++q)
      anyOpaque = pictures[q].shape && !pictures[q].shape->opaque().empty();
  }
  if (!anyOpaque || total < 2) return outcome;
  // A single strip takes the whole grid unless there is a pool and at least 256 quads. The row
  // count caps the number too, since a strip without rows would have nothing to do.
  size_t strips = 1;
  if (pool_ && total >= kQuadsWorthStrips)
    strips = std::min({pool_->getThreadCount(), kMostStrips, static_cast<size_t>(layout_.rows)});
  // Both vectors get their final size before any strip starts: the jobs hold on to elements of
  // them, and each job touches just the elements at its own index.
  strips_.resize(strips);
  visible_.resize(strips);
  auto cullStrip = [&](size_t s) {
    // One strip's end is computed exactly as the next one's start, so the rows are shared out
    // without gaps or overlaps: 270 rows in 4 strips split at 67, 135 and 202.
    int first = static_cast<int>(static_cast<size_t>(layout_.rows) * s / strips);
    int end = static_cast<int>(static_cast<size_t>(layout_.rows) * (s + 1) / strips);
    strips_[s].reset(layout_, first, end);
    visible_[s].assign(total, 0);
    // Batches go last to first, as the quads do inside Strip::cull, so what the bitmap holds when
    // a quad is tested was drawn after it. The counter is lowered in the condition because it is
    // unsigned.
    for (size_t b = batchCount; b-- > 0;) {
      const CullBatch& batch = batches[b];
      strips_[s].cull(batch.corners->data(), batch.pictures->data(), batch.pictures->size(),
                      batch.occluding, batch.leavesClear, firsts_[b],
                      visible_[s].data() + firsts_[b]);
    }
  };
  if (strips == 1)
    cullStrip(0);
  else
    pool_->run(strips, cullStrip);

  // A quad may cross several strips, so its hidden cells are added up before judging it. A strip
  // in which the quad is wholly hidden notes no cells and no parts for it.
  cutQuads_.assign(total, 0);
  hiddenCells_.assign(total, 0);
  bool anyHidden = false;
  for (const Strip& strip : strips_)
    for (const auto& [quad, cells] : strip.cut()) {
      hiddenCells_[quad] += cells;
      anyHidden = true;
    }
  for (size_t b = 0; b < batchCount && anyHidden; ++b) {
    const std::vector<Vertex>& corners = *batches[b].corners;
    for (size_t q = 0; q < batches[b].pictures->size(); ++q) {
      uint32_t hidden = hiddenCells_[firsts_[b] + q];
      if (hidden == 0) continue;
      // The share of what the target shows of it.
      const Vertex* quad = &corners[q * 4];
      // Length of one side in cells, clipped to the target: from -10 to 50 on a grid of 40 columns
      // counts as 40. What lies off the target thus does not dilute the hidden share.
      auto span = [](float from, float to, float origin, float perCell, int count) {
        double lo = (std::min(from, to) - origin) / perCell;
        double hi = (std::max(from, to) - origin) / perCell;
        return std::max(0.0, std::min(hi, static_cast<double>(count)) - std::max(lo, 0.0));
      };
      double cells = span(quad[0].position.x, quad[1].position.x, layout_.origin.x,
                          layout_.unitsPerCell.x, layout_.columns) *
                     span(quad[0].position.y, quad[2].position.y, layout_.origin.y,
                          layout_.unitsPerCell.y, layout_.rows);
      // A quad showing over 100 × 100 cells needs at least 2500 of them hidden; below that it is
      // drawn whole and its parts are dropped.
      cutQuads_[firsts_[b] + q] = hidden >= kLeastHiddenShare * cells;
    }
  }
  parts_.clear();
  for (const Strip& strip : strips_)
    for (const Part& part : strip.parts())
      if (cutQuads_[part.quad]) parts_.push_back(part);
  // Strips collect parts from the last quad to the first, but the rewrite goes forwards and needs
  // them by rising number. Stability keeps one quad's parts in the order of the strips.
  std::stable_sort(parts_.begin(), parts_.end(),
                   [](const Part& a, const Part& b) { return a.quad < b.quad; });

  // A cursor that moves through the sorted parts in step with the quad numbers; it is not reset
  // between batches, because the numbers run on as well.
  const Part* nextPart = parts_.data();
  const Part* lastPart = parts_.data() + parts_.size();
  for (size_t b = 0; b < batchCount; ++b) {
    std::vector<Vertex>& corners = *batches[b].corners;
    std::vector<QuadPicture>& pictures = *batches[b].pictures;
    size_t count = pictures.size();
    uint32_t first = firsts_[b];
    bool anyCut = false;
    for (size_t q = 0; q < count && !anyCut; ++q) anyCut = cutQuads_[first + q] != 0;
    // A cut quad may turn into several, which could overwrite quads not read yet, so a batch with
    // a cut is built in separate vectors. Other batches are closed up in place.
    if (anyCut) {
      rebuilt_.clear();
      rebuiltPictures_.clear();
    }
    size_t kept = 0;
    for (size_t q = 0; q < count; ++q) {
      uint32_t number = first + static_cast<uint32_t>(q);
      bool shows = false;
      // Showing in one strip is enough to keep the quad. One that shows in none, whether painted
      // over or off the target, is dropped.
      for (size_t s = 0; s < strips && !shows; ++s) shows = visible_[s][number] != 0;
      // Marks where this quad's parts begin; the loop below moves the cursor past them, so the
      // range between the two is what appendParts gets.
      const Part* from = nextPart;
      while (nextPart != lastPart && nextPart->quad == number) ++nextPart;
      if (!shows) {
        ++outcome.culled;
        continue;
      }
      const Vertex* quad = &corners[q * 4];
      if (!anyCut) {
        // `kept` is never ahead of `q`, so the copy lands on a slot that has been read already.
        if (kept != q) {
          std::memmove(static_cast<void*>(&corners[kept * 4]), quad, 4 * sizeof(Vertex));
          pictures[kept] = pictures[q];
        }
        ++kept;
        continue;
      }
      size_t before = rebuilt_.size();
      if (cutQuads_[number]) {
        ++outcome.cut;
        appendParts(quad, from, nextPart, rebuilt_);
      } else {
        rebuilt_.insert(rebuilt_.end(), quad, quad + 4);
      }
      // Corners and pictures have to stay four to one: a quad cut into 3 parts adds 12 corners and
      // so 3 copies of its picture, one left whole adds a single copy.
      rebuiltPictures_.insert(rebuiltPictures_.end(), (rebuilt_.size() - before) / 4, pictures[q]);
    }
    if (anyCut) {
      // The batch takes the new vectors and its old ones become the scratch space, cleared before
      // the next batch with a cut.
      corners.swap(rebuilt_);
      pictures.swap(rebuiltPictures_);
    } else {
      corners.resize(kept * 4);
      pictures.resize(kept);
    }
  }
  return outcome;
}

void OcclusionCuller::appendParts(const Vertex* quad, const Part* first, const Part* end,
                                  std::vector<Vertex>& out) const {
  const Vertex& bl = quad[0];
  const Vertex& br = quad[1];
  const Vertex& tl = quad[2];
  // The stored left and right, or bottom and top, may be swapped in a mirrored quad, so the extent
  // is taken from both corners.
  float minX = std::min(bl.position.x, br.position.x),
        maxX = std::max(bl.position.x, br.position.x);
  float minY = std::min(bl.position.y, tl.position.y),
        maxY = std::max(bl.position.y, tl.position.y);
  // Texture coordinates run linearly along each side; the quad's own edges keep their own.
  auto u = [&](float x) {
    // Returning the corner's own value avoids rounding at the outer edges. In between, a side from
    // x 0 to 200 with u from 0 to 0.5 gives 0.16 at x 64.
    if (x == bl.position.x) return bl.uv.x;
    if (x == br.position.x) return br.uv.x;
    return static_cast<float>(bl.uv.x + (static_cast<double>(x) - bl.position.x) *
                                            (br.uv.x - bl.uv.x) / (br.position.x - bl.position.x));
  };
  auto v = [&](float y) {
    if (y == bl.position.y) return bl.uv.y;
    if (y == tl.position.y) return tl.uv.y;
    return static_cast<float>(bl.uv.y + (static_cast<double>(y) - bl.position.y) *
                                            (tl.uv.y - bl.uv.y) / (tl.position.y - bl.position.y));
  };
  for (const Part* part = first; part != end; ++part) {
    // Parts are in whole cells, so they are trimmed to the quad: with 2 units per cell and a left
    // side at 3, column 1 starts at 2 and is moved to 3. Neighbouring parts compute a shared edge
    // by the same expression and so get the same value.
    float x0 = std::max(
        minX, layout_.origin.x + static_cast<float>(part->firstColumn) * layout_.unitsPerCell.x);
    float x1 = std::min(
        maxX, layout_.origin.x + static_cast<float>(part->endColumn) * layout_.unitsPerCell.x);
    float y0 = std::max(
        minY, layout_.origin.y + static_cast<float>(part->firstRow) * layout_.unitsPerCell.y);
    float y1 = std::min(
        maxY, layout_.origin.y + static_cast<float>(part->endRow) * layout_.unitsPerCell.y);
    // Trimming can leave nothing of a part; it then adds no corners.
    if (x0 >= x1 || y0 >= y1) continue;
    float u0 = u(x0), u1 = u(x1), v0 = v(y0), v1 = v(y1);
    out.push_back({{x0, y0}, {u0, v0}, bl.color});
    out.push_back({{x1, y0}, {u1, v0}, bl.color});
    out.push_back({{x0, y1}, {u0, v1}, bl.color});
    out.push_back({{x1, y1}, {u1, v1}, bl.color});
  }
}

// Has to run before the strip's first cull of a run, as the bitmap, the parts and the list of cuts
// carry over from batch to batch.
void OcclusionCuller::Strip::reset(const Layout& layout, int firstRow, int endRow) {
  layout_ = layout;
  firstRow_ = firstRow;
  endRow_ = endRow;
  // One bit per column, rounded up to whole words: 480 columns take 8.
  wordsPerRow_ = static_cast<size_t>(layout.columns + 63) / 64;
  // The bitmap spans the whole grid although a strip uses just its own rows, so that rows are
  // indexed without an offset.
  covered_.assign(wordsPerRow_ * static_cast<size_t>(layout.rows), 0);
  // One entry more than there are rows, because these belong to the lines between rows: row r lies
  // between lines r and r + 1. They are not cleared here, as traceEdges fills the lines it
  // reports.
  left_.resize(static_cast<size_t>(layout.rows) + 1);
  right_.resize(static_cast<size_t>(layout.rows) + 1);
  bandMin_.resize(static_cast<size_t>(layout.rows));
  bandMax_.resize(static_cast<size_t>(layout.rows));
  bandHidden_.resize(wordsPerRow_);
  anyCovered_ = false;
  parts_.clear();
  cut_.clear();
}

void OcclusionCuller::Strip::cull(const Vertex* corners, const QuadPicture* pictures,
                                  size_t quadCount, bool occluding, bool leavesClear,
                                  uint32_t firstQuad, uint8_t* visible) {
  auto first = static_cast<float>(firstRow_);
  auto end = static_cast<float>(endRow_);
  CellPolygon polygon;
  // Each quad is tested, then cut, then added to the cover. Adding it any earlier would make it
  // hide itself.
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
    // The margin of one cell leaves borderline quads to the finer test: for a strip starting at
    // row 67, a quad ending at 65.9 is skipped and one ending at 66.5 goes on.
    if (maxY < first - 1 || minY > end + 1) continue;
    const QuadPicture& picture = pictures[q];
    const PictureShape* shape = picture.shape;
    bool hides = occluding && shape && !shape->opaque().empty() && opaqueCorners(quad);
    // Until something opaque is drawn over it, every quad shows.
    if (anyCovered_) {
      const ConvexPolygon* content =
          leavesClear && shape && !shape->content().empty() ? &shape->content() : nullptr;
      // If the content cannot be placed, the whole quad is tested instead. That asks for more
      // cover, so at worst a hidden quad is drawn.
      if (!(content && toCells(*content, picture, quad, polygon))) cornersToCells(quad, polygon);
      if (isCovered(polygon)) continue;
    }
    visible[q] = 1;
    // Its parts in this strip are needed wherever another strip cuts it. A picture drawn over its
    // cover is left whole.
    if ((!shape || shape->cover().empty()) && cuttable(quad, layout_.unitsPerCell)) {
      uint32_t number = firstQuad + static_cast<uint32_t>(q);
      // Parts are recorded even when nothing is hidden here, but the quad is noted as cut just
      // when cells were left out.
      if (uint32_t hidden = cutAround(quad, number)) cut_.push_back({number, hidden});
    }
    // Here a failure of toCells means that nothing is covered; falling back to the corners would
    // claim opaque pixels the picture may not have.
    if (hides && toCells(shape->opaque(), picture, quad, polygon)) {
      cover(polygon);
      anyCovered_ = true;
    }
  }
}

uint32_t OcclusionCuller::Strip::cutAround(const Vertex* quad, uint32_t number) {
  float minX = std::min(quad[0].position.x, quad[1].position.x);
  float maxX = std::max(quad[0].position.x, quad[1].position.x);
  float minY = std::min(quad[0].position.y, quad[2].position.y);
  float maxY = std::max(quad[0].position.y, quad[2].position.y);
  int firstColumn = std::max(0, floorToInt((minX - layout_.origin.x) / layout_.unitsPerCell.x));
  int endColumn =
      std::min(layout_.columns, ceilToInt((maxX - layout_.origin.x) / layout_.unitsPerCell.x));
  int firstRow =
      std::max(firstRow_, floorToInt((minY - layout_.origin.y) / layout_.unitsPerCell.y));
  int endRow = std::min(endRow_, ceilToInt((maxY - layout_.origin.y) / layout_.unitsPerCell.y));
  // No part of the quad lies in this strip's rows or in the grid's columns, so there is nothing to
  // record.
  if (firstColumn >= endColumn || firstRow >= endRow) return 0;
  int firstWord = firstColumn / 64, lastWord = (endColumn - 1) / 64;
  auto hidden = [&](int column) {
    return (bandHidden_[static_cast<size_t>(column / 64)] >> (column % 64)) & 1;
  };
  uint32_t hiddenCells = 0;
  // Index of the first part of the band above, whose parts match `openRuns_` one for one.
  size_t open = parts_.size();
  openRuns_.clear();
  for (int band = firstRow; band < endRow;) {
    // Bands end at multiples of 16 counted from the grid's top row, not from the quad: one
    // starting at row 5 ends at 16, the next at 32. The strip's or the quad's end may cut a band
    // short.
    int bandEnd = std::min(endRow, (band / kCutTileCells + 1) * kCutTileCells);
    // A column of cells is left out only when it is covered in every row of the band.
    for (int w = firstWord; w <= lastWord; ++w) {
      uint64_t all = ~uint64_t{0};
      for (int row = band; row < bandEnd; ++row)
        all &= covered_[static_cast<size_t>(row) * wordsPerRow_ + static_cast<size_t>(w)];
      bandHidden_[static_cast<size_t>(w)] = all;
    }
    // Runs of cells to draw, stepping over hidden runs too short to be worth a break.
    runs_.clear();
    // Start of the stretch still to be drawn; it moves on only when a hidden run is really left
    // out, so short hidden runs are swallowed by it.
    int runStart = firstColumn;
    for (int c = firstColumn; c < endColumn;) {
      if (!hidden(c)) {
        ++c;
        continue;
      }
      int hiddenEnd = c;
      while (hiddenEnd < endColumn && hidden(hiddenEnd)) ++hiddenEnd;
      // Whole tiles of it, or up to the quad's own edge.
      int from = c == firstColumn ? c : (c + kCutTileCells - 1) / kCutTileCells * kCutTileCells;
      // With columns 0 to 100 and cells 20 to 69 hidden, `from` is 32 and `to` is 64, leaving runs
      // [0, 32) and [64, 100). With cells 20 to 29 hidden, `to` falls to 16, below `from`, and
      // nothing is left out.
      int to = hiddenEnd == endColumn ? hiddenEnd : hiddenEnd / kCutTileCells * kCutTileCells;
      // The second condition is for quads narrower than a tile: hidden across their full width,
      // they can still be left out of the band.
      if (to - from >= kCutTileCells || (to > from && from == firstColumn && to == endColumn)) {
        if (from > runStart) runs_.push_back({runStart, from});
        runStart = to;
        hiddenCells += static_cast<uint32_t>((to - from) * (bandEnd - band));
      }
      c = hiddenEnd;
    }
    if (runStart < endColumn) runs_.push_back({runStart, endColumn});
    // A band drawn as the one above it lengthens its parts.
    if (runs_ == openRuns_ && !runs_.empty()) {
      // A fully hidden band leaves `openRuns_` empty, so the band after it starts new parts
      // instead of stretching old ones over the gap.
      for (size_t i = 0; i < runs_.size(); ++i) parts_[open + i].endRow = bandEnd;
    } else {
      open = parts_.size();
      for (const auto& [from, to] : runs_) parts_.push_back({number, from, to, band, bandEnd});
      openRuns_ = runs_;
    }
    band = bandEnd;
  }
  return hiddenCells;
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
  // Undoes the placement on the page: with origin 0.25 and scale 0.5, a coordinate of 0.5 becomes
  // 0.5 of the picture.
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
  // Both extents are divided by below, so a quad showing no width or height of its picture is
  // refused.
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return false;
  // The mapping below needs u to change just along the bottom and top and v just along the sides.
  // A picture turned on its page fails this and the caller falls back.
  if (br.uv.y != bl.uv.y || tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tr.uv.y != tl.uv.y)
    return false;
  // In a parallelogram the fourth corner follows from the other three, and a single linear mapping
  // then holds over the whole quad. Turned quads pass; tapered ones do not.
  Vec2 fourth = br.position + tl.position - bl.position;
  if (std::fabs(fourth.x - tr.position.x) > kParallelogramTolerance ||
      std::fabs(fourth.y - tr.position.y) > kParallelogramTolerance)
    return false;
  // Change in position per unit of u and of v. For mirrored pictures `du` or `dv` is negative,
  // which the signed differences further down cancel out.
  Vec2 alongU = (br.position - bl.position) * (1 / du);
  Vec2 alongV = (tl.position - bl.position) * (1 / dv);

  float minU = std::min(bl.uv.x, br.uv.x), maxU = std::max(bl.uv.x, br.uv.x);
  float minV = std::min(bl.uv.y, tl.uv.y), maxV = std::max(bl.uv.y, tl.uv.y);
  // A quad may show just a piece of the picture, and the polygon must not reach past it. Clipping
  // is skipped if the full 0 to 1 range is shown, which the snapping above makes likely to be
  // recognised.
  bool whole = minU <= 0 && minV <= 0 && maxU >= 1 && maxV >= 1;
  ConvexPolygon clipped;
  if (!whole) clipped = clipToRect(uvPolygon, minU, minV, maxU, maxV);
  const ConvexPolygon& source = whole ? uvPolygon : clipped;
  // Fewer than three points enclose nothing, and more than `points` holds would overrun it.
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
  // Corners are stored row by row; swapping the last two walks round the outline, which the edge
  // tracing relies on. In stored order two edges would cross.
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
  // Whole lines inside the polygon: from y 2.3 to 6.7 these are 3 to 6. `endRow_` itself is
  // allowed, being the lower border of the strip's last row.
  firstLine = std::max(firstRow_, ceilToInt(minY));
  lastLine = std::min(endRow_, floorToInt(maxY));
  for (int line = firstLine; line <= lastLine; ++line) {
    // Starting from opposite infinities makes a line that no edge meets come out with left greater
    // than right.
    left_[static_cast<size_t>(line)] = std::numeric_limits<float>::infinity();
    right_[static_cast<size_t>(line)] = -std::numeric_limits<float>::infinity();
  }
  for (int i = 0; i < polygon.count; ++i) {
    Vec2 p = polygon.points[i];
    Vec2 q = polygon.points[(i + 1) % polygon.count];
    // A level edge has no slope to divide by, and its ends are picked up by the neighbouring
    // edges.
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
  // A row counts only if a pixel centre is reached: a bottom at 5.1 gives 4, as row 5 has its
  // first centre at 5.125. Slack is added so that rounding takes in a row too many rather than one
  // too few.
  int lastBand = std::min(endRow_ - 1, floorToInt(maxY - kFirstCentre + kSlack));
  // The polygon passes between pixel centres or outside the strip, so it shows nothing here.
  if (firstBand > lastBand) return true;
  // Deep in a pile the whole bounding box is covered already: no need to follow the edges.
  int firstColumn = std::max(0, ceilToInt(minX - kLastCentre - kSlack));
  int lastColumn = std::min(layout_.columns - 1, floorToInt(maxX - kFirstCentre + kSlack));
  // If no column is reached, `lastColumn` is below `firstColumn`; rowCovered then asks for no bits
  // and answers true.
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
    // Corners can stick out further than the crossings at a row's two lines, as the tip of a
    // diamond does. Those above or below the range are counted in its end rows, which can only
    // widen what has to be covered.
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
    // A convex polygon's extent within a row is reached at one of its two lines or at a corner
    // inside it, so these three together give it.
    for (int line : {band, band + 1}) {
      if (line < firstLine || line > lastLine) continue;
      lo = std::min(lo, left_[static_cast<size_t>(line)]);
      hi = std::max(hi, right_[static_cast<size_t>(line)]);
    }
    if (lo > hi) continue;
    int first = std::max(0, ceilToInt(lo - kLastCentre - kSlack));
    int last = std::min(layout_.columns - 1, floorToInt(hi - kFirstCentre + kSlack));
    if (first > last) continue;
    // One uncovered cell is enough for the quad to show.
    if (!rowCovered(band, first, last)) return false;
  }
  return true;
}

void OcclusionCuller::Strip::cover(const CellPolygon& polygon) {
  int firstLine = 0, lastLine = -1;
  traceEdges(polygon, firstLine, lastLine);
  for (int band = firstLine; band < lastLine; ++band) {
    auto top = static_cast<size_t>(band);
    // The narrower of the two lines on each side: since the polygon is convex, everything between
    // these bounds is inside it for the full height of the row.
    float lo = std::max(left_[top], left_[top + 1]);
    float hi = std::min(right_[top], right_[top + 1]);
    // A cell is taken only if its outermost centres are inside, with the slack working against it:
    // a left edge at 2.1 keeps cell 2, whose first centre is at 2.125, while one at 2.2 starts at
    // cell 3.
    int first = std::max(0, ceilToInt(lo - kFirstCentre + kSlack));
    int last = std::min(layout_.columns - 1, floorToInt(hi - kLastCentre - kSlack));
    if (first <= last) setRow(band, first, last);
  }
}

// Both ends are included. Columns 60 to 70 need bits 60 to 63 of word 0 and bits 0 to 6 of word 1;
// within a single word both masks apply.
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

// Uses the same masks as rowCovered. Bits are only added, so cover grows until the next reset.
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
