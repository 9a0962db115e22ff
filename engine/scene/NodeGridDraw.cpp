#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"

namespace engine {
namespace {

// The world box of everything the subtree draws (nodes with a size), or false when nothing does.
bool contentBox(const Node* node, const AffineTransform& nodeToWorld, Rect& box, bool& any) {
  if (!node->isVisible()) return any;
  Size size = node->getContentSize();
  if (size.width > 0 && size.height > 0) {
    Rect r = nodeToWorld.apply(Rect{0, 0, size.width, size.height});
    box = any ? box.unionWithRect(r) : r;
    any = true;
  }
  for (const Node* child : node->getChildren())
    contentBox(child, nodeToWorld.concat(child->getNodeToParentTransform()), box, any);
  return any;
}

}  // namespace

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
  // Cells whose part of the picture is empty stay empty however the mesh moves, so only the
  // triangles over what the children draw are sent.
  Rect content;
  bool any = false;
  for (const Node* child : getChildren())
    contentBox(child, world.concat(child->getNodeToParentTransform()), content, any);
  if (!any) return;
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
