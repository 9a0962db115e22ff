#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"

namespace engine {

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  Grid3D* grid = grid_.get();
  if (!grid || !grid->isActive()) return Node::visit(renderer, parentToWorld);

  if (!drawing_) drawing_ = std::make_unique<DrawRecording>(renderer);
  if (!drawn_) drawn_ = std::make_unique<DrawRecording>(renderer);
  drawing_->reset(renderer);
  Node::visit(*drawing_, parentToWorld);
  Rect content;
  if (!drawing_->bounds(content)) return;

  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  Rect area = world.apply(grid->getGridRect());
  Size frame = renderer.getFramePixelSize();
  Size visible = Director::getInstance().getVisibleSize();
  int w = std::max(1, static_cast<int>(std::lround(area.size.width * frame.width / visible.width)));
  int h =
      std::max(1, static_cast<int>(std::lround(area.size.height * frame.height / visible.height)));
  bool sized = gridTexture_ && gridTexture_->getPixelsWide() == w &&
               gridTexture_->getPixelsHigh() == h;
  if (!sized) gridTexture_ = Texture2D::createRenderTarget("grid", w, h);
  // The picture is drawn again only when the children draw something else.
  if (!sized || !gridTexture_->hasContent() || !(area == drawnArea_) || !(*drawing_ == *drawn_)) {
    const Color4F clear{0, 0, 0, 0};
    renderer.beginOffscreen(gridTexture_.get(), area, &clear);
    drawing_->replay(renderer);
    renderer.endOffscreen();
    std::swap(drawn_, drawing_);
    drawnArea_ = area;
  }

  const std::vector<Vec2>& projected = grid->getProjectedVertices();
  const std::vector<Vec2>& uv = grid->getTexCoords();
  std::vector<Vertex> vertices;
  vertices.reserve(projected.size());
  for (size_t i = 0; i < projected.size() && i < uv.size(); ++i)
    vertices.push_back({world.apply(projected[i]), uv[i], {255, 255, 255, 255}});
  // Cells whose part of the picture is empty stay empty however the mesh moves, so only the
  // triangles over what the children draw are sent: the frame is drawn over their bounds only.
  float u0 = (content.getMinX() - area.getMinX()) / area.size.width;
  float u1 = (content.getMaxX() - area.getMinX()) / area.size.width;
  float v0 = (area.getMaxY() - content.getMaxY()) / area.size.height;
  float v1 = (area.getMaxY() - content.getMinY()) / area.size.height;
  const std::vector<uint16_t>& indices = grid->getIndices();
  std::vector<uint16_t> shown;
  shown.reserve(indices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec2& a = uv[indices[t]];
    const Vec2& b = uv[indices[t + 1]];
    const Vec2& c = uv[indices[t + 2]];
    float minU = std::min({a.x, b.x, c.x}), maxU = std::max({a.x, b.x, c.x});
    float minV = std::min({a.y, b.y, c.y}), maxV = std::max({a.y, b.y, c.y});
    if (maxU < u0 || minU > u1 || maxV < v0 || minV > v1) continue;
    shown.insert(shown.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  if (shown.empty()) return;
  renderer.drawTriangles(gridTexture_.get(), vertices.data(), vertices.size(), shown.data(),
                         shown.size());
}

}  // namespace engine
