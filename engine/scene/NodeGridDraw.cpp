#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"

namespace engine {

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  Grid3D* grid = grid_.get();
  if (!grid || !grid->isActive()) return Node::visit(renderer, parentToWorld);

  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  Rect area = world.apply(grid->getGridRect());
  Size frame = renderer.getFramePixelSize();
  Size visible = Director::getInstance().getVisibleSize();
  int w = std::max(1, static_cast<int>(std::lround(area.size.width * frame.width / visible.width)));
  int h =
      std::max(1, static_cast<int>(std::lround(area.size.height * frame.height / visible.height)));
  if (!gridTexture_ || gridTexture_->getPixelsWide() != w || gridTexture_->getPixelsHigh() != h)
    gridTexture_ = Texture2D::createRenderTarget("grid", w, h);
  const Color4F clear{0, 0, 0, 0};
  renderer.beginOffscreen(gridTexture_.get(), area, &clear);
  Node::visit(renderer, parentToWorld);
  renderer.endOffscreen();

  const std::vector<Vec2>& projected = grid->getProjectedVertices();
  const std::vector<Vec2>& uv = grid->getTexCoords();
  std::vector<Vertex> vertices;
  vertices.reserve(projected.size());
  for (size_t i = 0; i < projected.size() && i < uv.size(); ++i)
    vertices.push_back({world.apply(projected[i]), uv[i], {255, 255, 255, 255}});
  const std::vector<uint16_t>& indices = grid->getIndices();
  renderer.drawTriangles(gridTexture_.get(), vertices.data(), vertices.size(), indices.data(),
                         indices.size());
}

}  // namespace engine
