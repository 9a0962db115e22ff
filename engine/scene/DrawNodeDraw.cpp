/*
 * Turns a draw node's primitives into untextured geometry in world space. draw() first tries the
 * union when it is switched on: drawUnion() merges newly added dots and sends one quad for each
 * span. drawShapes() then sends the other shapes as triangles, with the dots among them if the
 * union was off or could not be used. The union and its merged count last from frame to frame,
 * which relies on primitives only being appended between calls of clear().
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"

namespace engine {
namespace {

// Colour channels are multiplied by alpha before rounding: red 1 at alpha 0.5 gives 127.5, stored
// as 128, with an alpha of 128 as well.
Color4B premultipliedColor(const Color4F& c) {
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

// Appends shapes to vertex and index lists owned by the caller. It keeps references to them and to
// the transform, so all three must outlive it.
class Shapes {
 public:
  Shapes(const AffineTransform& toWorld, std::vector<Vertex>& vertices,
         std::vector<uint16_t>& indices)
      : m_(toWorld), vertices_(vertices), indices_(indices) {}

  // A disc as a fan; more sides for bigger discs so the rim stays round on screen.
  void disc(Vec2 centre, float radius, Color4B color) {
    if (radius <= 0) return;
    // The square root of the area scale gives one scale for both axes: stretching by 2 and by 8
    // gives 4. A disc of radius 10 then gets 40 sides.
    float scale = std::sqrt(std::abs(m_.a * m_.d - m_.b * m_.c));
    int sides = std::clamp(static_cast<int>(radius * scale), 16, 128);
    auto base = static_cast<uint16_t>(vertices_.size());
    add(centre, color);
    for (int i = 0; i < sides; ++i) {
      double angle = 2 * std::numbers::pi * i / sides;
      add(centre + Vec2{static_cast<float>(std::cos(angle)) * radius,
                        static_cast<float>(std::sin(angle)) * radius},
          color);
      // The remainder closes the rim: the last side leads back to the first rim vertex, at base +
      // 1.
      auto next = static_cast<uint16_t>(base + 1 + (i + 1) % sides);
      indices_.insert(indices_.end(), {base, static_cast<uint16_t>(base + 1 + i), next});
    }
  }

  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    auto base = static_cast<uint16_t>(vertices_.size());
    add(a, color);
    add(b, color);
    add(c, color);
    add(d, color);
    indices_.insert(indices_.end(),
                    {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                     static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
  }

  // A band of half-width `radius` along from → to.
  void band(Vec2 from, Vec2 to, float radius, Color4B color) {
    Vec2 d = to - from;
    float length = d.length();
    // A band of no length has no direction to divide by. For a segment the two discs are still
    // drawn and show as a dot.
    if (length <= 0 || radius <= 0) return;
    Vec2 n{-d.y / length * radius, d.x / length * radius};
    quad(from + n, from - n, to - n, to + n, color);
  }

  size_t size() const { return vertices_.size(); }

 private:
  void add(Vec2 p, Color4B color) { vertices_.push_back({m_.apply(p), {0, 0}, color}); }

  const AffineTransform& m_;
  std::vector<Vertex>& vertices_;
  std::vector<uint16_t>& indices_;
};

}  // namespace

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (primitives_.empty()) return;
  // The union goes out first, so in this mode the dots lie under the other shapes whatever order
  // they were added in.
  bool dotsDrawn = drawsUnion_ && drawUnion(renderer, nodeToWorld);
  drawShapes(renderer, nodeToWorld, !dotsDrawn);
}

bool DrawNode::drawUnion(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // One row a frame pixel high: the spans then fill whole pixel rows, as a disc would.
  Size visible = Director::getInstance().getVisibleSize();
  Size frame = renderer.getFramePixelSize();
  float pixelsPerUnit = visible.height > 0 && frame.height > 0 ? frame.height / visible.height : 1;
  // Pixels to one unit of the node's y axis. A frame 1920 high showing 960 units has 2 to a unit;
  // with the node scaled by 1.5 that makes 3, and rows a third of a unit high.
  float yScale = std::hypot(nodeToWorld.c, nodeToWorld.d) * pixelsPerUnit;
  // Nothing would show at this scale. The answer is true so that draw() does not fall back to
  // drawing the dots one by one.
  if (!(yScale > 0)) return true;
  float rowHeight = 1 / yScale;
  // Spans hold only for the row height they were cut at, so a change of scale means merging all
  // dots again. The tolerance of one part in ten thousand keeps rounding in the transform from
  // causing that each frame.
  if (std::abs(rowHeight - union_.rowHeight()) > 1e-4f * rowHeight || unionMerged_ == 0) {
    union_.reset(rowHeight);
    unionMerged_ = 0;
    unionOverflow_ = false;
  }
  // The count carries over from the last call, so a frame merges just the primitives added since
  // then.
  for (; unionMerged_ < primitives_.size(); ++unionMerged_) {
    const Primitive& p = primitives_[unionMerged_];
    if (p.kind != Primitive::Kind::Dot) continue;
    // The flag stays set until a reset, since a dot passed over here is not looked at again and
    // would be lacking from the union in later frames.
    if (!union_.fits(p.from, p.radius)) unionOverflow_ = true;
    union_.add(p.from, p.radius);
  }
  if (unionOverflow_) return false;
  if (union_.empty()) return true;

  Color4B color{255, 255, 255, 255};
  for (const Primitive& p : primitives_)
    if (p.kind == Primitive::Kind::Dot) {
      color = premultipliedColor(p.color);
      break;
    }
  std::vector<Quad> quads;
  quads.reserve(union_.spanCount());
  union_.forEachSpan([&](float bottom, float top, float from, float to) {
    auto corner = [&](float x, float y) {
      return Vertex{nodeToWorld.apply({x, y}), {0, 0}, color};
    };
    // Corners go bottom left, bottom right, top left, top right, the order a Quad takes them in.
    quads.push_back({corner(from, bottom), corner(to, bottom), corner(from, top), corner(to, top)});
  });
  renderer.drawQuads(nullptr, quads.data(), quads.size());
  return true;
}

void DrawNode::drawShapes(Renderer& renderer, const AffineTransform& nodeToWorld,
                          bool withDots) const {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  Shapes shapes(nodeToWorld, vertices, indices);
  // Sends what has gathered and empties both lists, so indices start from zero again. The largest
  // primitive is a segment: 4 vertices for its band and 129 for each disc, 262 in all. Starting
  // from at most 60000, a batch stays below the 65536 that 16-bit indices can reach.
  auto send = [&] {
    renderer.drawTriangles(nullptr, vertices.data(), vertices.size(), indices.data(),
                           indices.size());
    vertices.clear();
    indices.clear();
  };
  for (const Primitive& p : primitives_) {
    // Keep each call well inside 16-bit indices.
    if (shapes.size() > 60000) send();
    Color4B color = premultipliedColor(p.color);
    switch (p.kind) {
      case Primitive::Kind::Dot:
        if (withDots) shapes.disc(p.from, p.radius, color);
        break;
      case Primitive::Kind::Segment:
        // The band and both discs overlap, so a see-through segment can come out denser near its
        // ends.
        shapes.band(p.from, p.to, p.radius, color);
        shapes.disc(p.from, p.radius, color);
        shapes.disc(p.to, p.radius, color);
        break;
      case Primitive::Kind::Line:
        shapes.band(p.from, p.to, p.radius, color);
        break;
      case Primitive::Kind::SolidRect:
        shapes.quad(p.from, {p.to.x, p.from.y}, p.to, {p.from.x, p.to.y}, color);
        break;
    }
  }
  // The loop sends only full batches, so the remainder goes out here. It can be empty, for
  // instance when the dots were the only shapes and the union has drawn them.
  if (!vertices.empty()) send();
}

}  // namespace engine
