// The mesh a grid node draws its picture through: (columns + 1) × (rows + 1) vertices laid over
// the grid's rectangle (in the grid node's coordinates), each with its original and its current
// 3D position, a texture coordinate and a projected 2D position. Grid effects move the current
// positions; the renderer draws the node's picture through the projected ones while the grid is
// active, and draws it unchanged while it is not.
//
// Projection: the eye looks down on the grid's centre c from the eye distance e, so a vertex at
// (x, y, z) is seen at c + ((x, y) − c) · e / (e − z): a positive z (towards the eye) moves it away
// from the centre, a negative one towards it. The default e is the distance at which a 60° field of
// view just spans the grid's height, (height / 2) / tan 30°.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr bool operator==(const Vec3&) const = default;
};

// Cells across and up.
struct GridSize {
  int columns = 1;
  int rows = 1;
  constexpr bool operator==(const GridSize&) const = default;
};

class Grid3D : public Ref {
 public:
  // The most vertices one mesh may have: its triangles are indexed with 16 bits.
  static constexpr size_t kMaxVertices = 65536;

  // Null when a count is below 1, the mesh needs more than kMaxVertices or the rect is empty.
  static Grid3D* create(GridSize gridSize, const Rect& rect);

  GridSize getGridSize() const { return gridSize_; }
  const Rect& getGridRect() const { return rect_; }
  // The size of one cell.
  Vec2 getStep() const { return step_; }
  bool isActive() const { return active_; }
  void setActive(bool active) { active_ = active; }

  // Vertex (x, y) for x in [0, columns] and y in [0, rows]; (0, 0) is the bottom-left corner.
  size_t getVertexCount() const { return vertices_.size(); }
  size_t vertexIndex(int x, int y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(gridSize_.rows + 1) +
           static_cast<size_t>(y);
  }
  Vec3 getVertex(int x, int y) const { return vertices_[vertexIndex(x, y)]; }
  Vec3 getOriginalVertex(int x, int y) const { return originalVertices_[vertexIndex(x, y)]; }
  void setVertex(int x, int y, Vec3 vertex);
  // Puts every vertex back where it started.
  void resetVertices();
  const std::vector<Vec3>& getVertices() const { return vertices_; }
  const std::vector<Vec3>& getOriginalVertices() const { return originalVertices_; }
  // Where each vertex is seen (see the projection above), in the grid node's coordinates.
  const std::vector<Vec2>& getProjectedVertices() const { return projected_; }
  Vec2 getProjectedVertex(int x, int y) const { return projected_[vertexIndex(x, y)]; }
  // u across from 0 at the left edge to 1 at the right; v from 0 at the top edge to 1 at the
  // bottom, as in a picture.
  const std::vector<Vec2>& getTexCoords() const { return texCoords_; }
  // Two triangles per cell, counter-clockwise, into the vertex arrays above.
  const std::vector<uint16_t>& getIndices() const { return indices_; }

  float getEyeDistance() const { return eyeDistance_; }
  // Ignored unless positive.
  void setEyeDistance(float distance);

 private:
  Grid3D() = default;
  Vec2 project(Vec3 vertex) const;

  GridSize gridSize_;
  Rect rect_;
  Vec2 step_;
  bool active_ = false;
  float eyeDistance_ = 1;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> originalVertices_;
  std::vector<Vec2> projected_;
  std::vector<Vec2> texCoords_;
  std::vector<uint16_t> indices_;
};

}  // namespace engine
