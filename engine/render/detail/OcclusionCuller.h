// Drops quads that are hidden. Walking the batches drawn into one target from the last quad of
// the last batch to the first of the first, it keeps a grid of cells (4 × 4 pixels) known to be
// covered by opaque pixels drawn later; a quad whose every visible pixel falls in covered cells
// would be painted over entirely, so it is not sent at all. A big upright quad covered in good
// part (a backdrop behind trays) is cut into rectangles of what is still seen. The picture is
// exactly what drawing every quad in order gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "PictureShape.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class WorkerPool;

// The picture a quad shows: its shape, and where the picture lies in the texture the quad's
// coordinates refer to (an atlas page holds many pictures; a picture alone spans 0..1).
struct QuadPicture {
  const PictureShape* shape = nullptr;
  Vec2 uvOrigin{0, 0};
  Vec2 uvScale{1, 1};
};

// One batch of quads as the culler sees it, in the order drawn.
struct CullBatch {
  // Four per quad: bottom-left, bottom-right, top-left, top-right.
  std::vector<Vertex>* corners = nullptr;
  // One per quad; a picture's shape may be null (nothing known of it).
  std::vector<QuadPicture>* pictures = nullptr;
  // Its quads hide others only when `occluding` (the blending makes an opaque pixel replace what
  // is behind it); a picture's empty parts count as drawing nothing only when `leavesClear` (the
  // blending keeps what is behind a transparent pixel).
  bool occluding = false;
  bool leavesClear = false;
};

class OcclusionCuller {
 public:
  // With a pool, big runs are culled in strips of rows side by side: a quad hidden in every
  // strip it reaches is hidden, and an opaque quad can only cover what lies in its strips.
  explicit OcclusionCuller(WorkerPool* pool = nullptr) : pool_(pool) {}

  // `world` is the area the target shows, `pixels` its size in pixels.
  void begin(const Rect& world, Size pixels);

  struct Outcome {
    // Quads left out.
    size_t culled = 0;
    // Quads drawn in parts instead.
    size_t cut = 0;
  };
  // Removes the hidden quads of batches drawn one after another, keeping the others in order,
  // and puts the parts of a cut quad in its place.
  Outcome cull(CullBatch* batches, size_t batchCount);

  static constexpr float kCellPixels = 4;
  // Quads are cut only from this many pixels on, and only around whole tiles of this many cells
  // a side (the software rasteriser's 64-pixel tiles): a tile a part's edge runs through costs
  // the rasteriser far more than one it fills, so parts are cut along tiles, in bands a tile
  // high, and a hidden run narrower than a tile is drawn over.
  static constexpr double kLeastCutPixels = 128.0 * 128.0;
  static constexpr int kCutTileCells = 16;
  // Nor is a quad cut unless this share of it is left out: each part's edges cost the rasteriser
  // about what a small hidden area saves.
  static constexpr double kLeastHiddenShare = 0.25;

 private:
  // Where cells lie in the world.
  struct Layout {
    Vec2 origin;
    Vec2 unitsPerCell{1, 1};
    int columns = 0;
    int rows = 0;
  };
  // A convex polygon in cell units.
  struct CellPolygon {
    Vec2 points[24];
    int count = 0;
  };
  // Cells [firstColumn, endColumn) × [firstRow, endRow) of a quad left to draw.
  struct Part {
    uint32_t quad = 0;
    int firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
  };
  // The covered cells of rows [firstRow, endRow).
  class Strip {
   public:
    void reset(const Layout& layout, int firstRow, int endRow);
    // Sets visible[q] for each quad that shows a pixel in this strip; `firstQuad` numbers the
    // batch's first quad in the whole run. A big upright quad partly covered here leaves its
    // parts in this strip, and is noted with the cells it leaves out.
    void cull(const Vertex* corners, const QuadPicture* pictures, size_t quadCount, bool occluding,
              bool leavesClear, uint32_t firstQuad, uint8_t* visible);
    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<std::pair<uint32_t, uint32_t>>& cut() const { return cut_; }

   private:
    // Leaves the parts of the quad (an upright rectangle) its covered cells do not hide; returns
    // how many cells it leaves out.
    uint32_t cutAround(const Vertex* quad, uint32_t number);
    // The polygon (in the picture's coordinates) where the quad puts it, in cells.
    bool toCells(const ConvexPolygon& uvPolygon, const QuadPicture& picture, const Vertex* quad,
                 CellPolygon& out) const;
    void cornersToCells(const Vertex* quad, CellPolygon& out) const;
    bool isCovered(const CellPolygon& polygon);
    void cover(const CellPolygon& polygon);
    // Left and right edges of the polygon at each whole row line it spans in the strip.
    void traceEdges(const CellPolygon& polygon, int& firstLine, int& lastLine);
    bool rowCovered(int row, int first, int last) const;
    void setRow(int row, int first, int last);

    Layout layout_;
    int firstRow_ = 0;
    int endRow_ = 0;
    size_t wordsPerRow_ = 0;
    std::vector<uint64_t> covered_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::vector<float> bandMin_;
    std::vector<float> bandMax_;
    // Whether anything is covered yet: until then every quad shows.
    bool anyCovered_ = false;
    std::vector<Part> parts_;
    // The quads cut here, each with the cells it leaves out.
    std::vector<std::pair<uint32_t, uint32_t>> cut_;
    std::vector<uint64_t> bandHidden_;
    std::vector<std::pair<int, int>> runs_;
    std::vector<std::pair<int, int>> openRuns_;
  };
  // The quad's parts in the world, cut from its rectangle, with its colour and texture
  // coordinates carried over.
  void appendParts(const Vertex* quad, const Part* first, const Part* end,
                   std::vector<Vertex>& out) const;

  WorkerPool* pool_;
  Layout layout_;
  std::vector<Strip> strips_;
  std::vector<std::vector<uint8_t>> visible_;
  // Each batch's first quad, numbered through the run.
  std::vector<uint32_t> firsts_;
  // Cells each quad of the run leaves out, where it is cut.
  std::vector<uint32_t> hiddenCells_;
  std::vector<uint8_t> cutQuads_;
  std::vector<Part> parts_;
  std::vector<Vertex> rebuilt_;
  std::vector<QuadPicture> rebuiltPictures_;
};

}  // namespace engine
