// Drops quads that are hidden. Walking a batch from its last quad to its first, it keeps a grid
// of cells (4 × 4 pixels) known to be covered by opaque pixels drawn later in the batch; a quad
// whose every visible pixel falls in covered cells would be painted over entirely, so it is not
// sent at all. The picture is exactly what drawing every quad in order gives.
#pragma once

#include <cstddef>
#include <cstdint>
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

class OcclusionCuller {
 public:
  // With a pool, big batches are culled in strips of rows side by side: a quad hidden in every
  // strip it reaches is hidden, and an opaque quad can only cover what lies in its strips.
  explicit OcclusionCuller(WorkerPool* pool = nullptr) : pool_(pool) {}

  // `world` is the area the target shows, `pixels` its size in pixels.
  void begin(const Rect& world, Size pixels);
  // Removes the hidden quads of `corners` (four per quad: bottom-left, bottom-right, top-left,
  // top-right) and their `pictures`, keeping the others in order; returns how many quads are
  // left. A picture's shape may be null (nothing known of it). Quads hide others only when
  // `occluding` (the blending makes an opaque pixel replace what is behind it); a picture's
  // empty parts count as drawing nothing only when `leavesClear` (the blending keeps what is
  // behind a transparent pixel).
  size_t cull(Vertex* corners, QuadPicture* pictures, size_t quadCount, bool occluding,
              bool leavesClear);

  static constexpr float kCellPixels = 4;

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
  // The covered cells of rows [firstRow, endRow).
  class Strip {
   public:
    void reset(const Layout& layout, int firstRow, int endRow);
    // Sets visible[q] for each quad that shows a pixel in this strip.
    void cull(const Vertex* corners, const QuadPicture* pictures, size_t quadCount,
              bool occluding, bool leavesClear, uint8_t* visible);

   private:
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
  };

  WorkerPool* pool_;
  Layout layout_;
  std::vector<Strip> strips_;
  std::vector<std::vector<uint8_t>> visible_;
};

}  // namespace engine
