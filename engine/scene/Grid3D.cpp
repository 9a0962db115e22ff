/*
 * Builds a rectangular mesh and keeps its current 3D vertices in step with their 2D projections.
 * create() fills the original positions, texture coordinates and triangle indices once, then
 * resetVertices() derives the current and projected arrays from them. Later changes to a vertex or
 * to the eye distance refresh the projection through project(). The vertex arrays share one
 * layout, column by column and upwards within a column, which vertexIndex() relies on.
 */
#include "engine/scene/Grid3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Grid3D* Grid3D::create(GridSize gridSize, const Rect& rect) {
  if (gridSize.columns < 1 || gridSize.rows < 1) return nullptr;
  // Written as a negated comparison so that a NaN size is refused as well.
  if (!(rect.size.width > 0) || !(rect.size.height > 0)) return nullptr;
  // There is one more vertex than cells each way: 255 by 255 cells need 256 * 256 = 65536
  // vertices, which just fits.
  size_t count = static_cast<size_t>(gridSize.columns + 1) * static_cast<size_t>(gridSize.rows + 1);
  if (count > kMaxVertices) return nullptr;

  auto* grid = new Grid3D();
  grid->gridSize_ = gridSize;
  grid->rect_ = rect;
  grid->step_ = {rect.size.width / static_cast<float>(gridSize.columns),
                 rect.size.height / static_cast<float>(gridSize.rows)};
  grid->eyeDistance_ = rect.size.height / 2 / static_cast<float>(std::tan(std::numbers::pi / 6));
  grid->originalVertices_.reserve(count);
  grid->texCoords_.reserve(count);
  for (int x = 0; x <= gridSize.columns; ++x) {
    for (int y = 0; y <= gridSize.rows; ++y) {
      float u = static_cast<float>(x) / static_cast<float>(gridSize.columns);
      float v = static_cast<float>(y) / static_cast<float>(gridSize.rows);
      // The far edges are placed exactly, not as a sum of steps.
      grid->originalVertices_.push_back({std::lerp(rect.getMinX(), rect.getMaxX(), u),
                                         std::lerp(rect.getMinY(), rect.getMaxY(), v), 0});
      grid->texCoords_.push_back({u, 1 - v});
    }
  }
  for (int x = 0; x < gridSize.columns; ++x) {
    for (int y = 0; y < gridSize.rows; ++y) {
      auto bl = static_cast<uint16_t>(grid->vertexIndex(x, y));
      auto br = static_cast<uint16_t>(grid->vertexIndex(x + 1, y));
      auto tl = static_cast<uint16_t>(grid->vertexIndex(x, y + 1));
      auto tr = static_cast<uint16_t>(grid->vertexIndex(x + 1, y + 1));
      // For a single cell the corners are bl 0, tl 1, br 2 and tr 3, giving 0, 2, 3 and 0, 3, 1.
      grid->indices_.insert(grid->indices_.end(), {bl, br, tr, bl, tr, tl});
    }
  }
  grid->resetVertices();
  grid->autorelease();
  return grid;
}

void Grid3D::setVertex(int x, int y, Vec3 vertex) {
  size_t i = vertexIndex(x, y);
  vertices_[i] = vertex;
  projected_[i] = project(vertex);
}

void Grid3D::resetVertices() {
  vertices_ = originalVertices_;
  projected_.clear();
  for (const Vec3& v : vertices_) projected_.push_back({v.x, v.y});
}

void Grid3D::setEyeDistance(float distance) {
  if (!(distance > 0)) return;
  eyeDistance_ = distance;
  for (size_t i = 0; i < vertices_.size(); ++i) projected_[i] = project(vertices_[i]);
}

Vec2 Grid3D::project(Vec3 vertex) const {
  if (vertex.z == 0) return {vertex.x, vertex.y};
  Vec2 centre{rect_.getMidX(), rect_.getMidY()};
  // A vertex at or past the eye would be seen behind it; hold it just in front instead.
  float depth = std::max(eyeDistance_ - vertex.z, eyeDistance_ * 0.01f);
  // With an eye distance of 100, z = 50 doubles the offset from the centre, and any z from 99 up
  // scales it by 100.
  float scale = eyeDistance_ / depth;
  return centre + (Vec2{vertex.x, vertex.y} - centre) * scale;
}

}  // namespace engine
