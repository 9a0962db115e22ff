#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"

namespace engine {
namespace {

// Cut vertices are added after the mesh's own; 16-bit indices must reach them.
constexpr size_t kMostCutVertices = 60000;

// The part of a triangle of the mesh inside a box of its texture, as a convex polygon. Where
// the mesh maps the texture affinely, positions follow texture coordinates along each edge; an
// edge is cut at the same point whichever triangle walks it, so neighbours still meet exactly.
std::vector<Vertex> cutToBox(std::vector<Vertex> polygon, float u0, float u1, float v0, float v1) {
  auto cut = [&](auto distance) {
    std::vector<Vertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vertex& p = polygon[i];
      const Vertex& q = polygon[(i + 1) % polygon.size()];
      float dp = distance(p.uv), dq = distance(q.uv);
      if (dp <= 0) out.push_back(p);
      if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
        bool swap = q.uv.x < p.uv.x || (q.uv.x == p.uv.x && q.uv.y < p.uv.y);
        const Vertex& from = swap ? q : p;
        const Vertex& to = swap ? p : q;
        float t = (swap ? dq : dp) / ((swap ? dq : dp) - (swap ? dp : dq));
        out.push_back({from.position + (to.position - from.position) * t,
                       from.uv + (to.uv - from.uv) * t, from.color});
      }
    }
    polygon = std::move(out);
  };
  cut([&](Vec2 uv) { return u0 - uv.x; });
  cut([&](Vec2 uv) { return uv.x - u1; });
  cut([&](Vec2 uv) { return v0 - uv.y; });
  cut([&](Vec2 uv) { return uv.y - v1; });
  return polygon;
}

}  // namespace

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  Grid3D* grid = grid_.get();
  if (!grid || !grid->isActive()) return Node::visit(renderer, parentToWorld);

  Node::visit(picture_.record(renderer), parentToWorld);
  Rect content;
  if (!picture_.bounds(content)) return;

  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  Rect area = world.apply(grid->getGridRect());
  Size frame = renderer.getFramePixelSize();
  Size visible = Director::getInstance().getVisibleSize();
  int w = std::max(1, static_cast<int>(std::lround(area.size.width * frame.width / visible.width)));
  int h =
      std::max(1, static_cast<int>(std::lround(area.size.height * frame.height / visible.height)));
  Texture2D* picture = picture_.picture(renderer, area, w, h);

  const std::vector<Vec2>& projected = grid->getProjectedVertices();
  const std::vector<Vec2>& uv = grid->getTexCoords();
  std::vector<Vertex> vertices;
  vertices.reserve(projected.size());
  for (size_t i = 0; i < projected.size() && i < uv.size(); ++i)
    vertices.push_back({world.apply(projected[i]), uv[i], {255, 255, 255, 255}});
  // Cells whose part of the picture is empty stay empty however the mesh moves, so only what of
  // the mesh lies over what the children draw is sent, cut to it (a texel and a half more all
  // round, for filtering): the frame is drawn over their bounds only.
  float marginU = 1.5f / static_cast<float>(w), marginV = 1.5f / static_cast<float>(h);
  float u0 = (content.getMinX() - area.getMinX()) / area.size.width - marginU;
  float u1 = (content.getMaxX() - area.getMinX()) / area.size.width + marginU;
  float v0 = (area.getMaxY() - content.getMaxY()) / area.size.height - marginV;
  float v1 = (area.getMaxY() - content.getMinY()) / area.size.height + marginV;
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
    bool inside = minU >= u0 && maxU <= u1 && minV >= v0 && maxV <= v1;
    if (inside || vertices.size() > kMostCutVertices) {
      shown.insert(shown.end(), {indices[t], indices[t + 1], indices[t + 2]});
      continue;
    }
    std::vector<Vertex> cut = cutToBox(
        {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]}, u0, u1, v0, v1);
    if (cut.size() < 3) continue;
    auto first = static_cast<uint16_t>(vertices.size());
    vertices.insert(vertices.end(), cut.begin(), cut.end());
    for (size_t i = 1; i + 1 < cut.size(); ++i)
      shown.insert(shown.end(),
                   {first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1)});
  }
  if (shown.empty()) return;
  renderer.drawTriangles(picture, vertices.data(), vertices.size(), shown.data(), shown.size());
}

}  // namespace engine
