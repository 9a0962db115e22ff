/*
 * Stores each call as an Op that refers by offset into two shared arrays, one of vertices and one
 * of indices. Comparisons walk these side by side and know a picture by its serial and revisions,
 * not by its pointer. replay() turns the ops back into calls on another renderer, and needs the
 * pictures that letGoOfPictures() drops.
 */
#include "engine/render/DrawRecording.h"

#include <algorithm>

namespace engine {
namespace {

bool sameVertices(const Vertex* a, const Vertex* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!(a[i].position == b[i].position) || !(a[i].uv == b[i].uv)) return false;
    const Color4B& x = a[i].color;
    const Color4B& y = b[i].color;
    if (x.r != y.r || x.g != y.g || x.b != y.b || x.a != y.a) return false;
  }
  return true;
}

bool sameColor(const Color4F& a, const Color4F& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Serials and revisions stay behind in the ops, so comparisons give the same result afterwards.
void DrawRecording::letGoOfPictures() {
  for (Op& op : ops_) op.texture.reset();
}

void DrawRecording::reset(Renderer& target) {
  target_ = &target;
  // Clearing a vector keeps its capacity, so a recording that is reused each frame seldom has to
  // allocate.
  ops_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawRecording::drawQuads(Texture2D* texture, const Quad* quads, size_t count,
                              BlendFunc blend) {
  // An empty call draws nothing, and recording it would make replay() index past the end of the
  // vertices.
  if (count == 0) return;
  Op op;
  op.kind = Kind::Quads;
  op.texture = texture;
  // Noted at recording time: if the picture changes later, the next recording holds another
  // revision and compares as different.
  op.serial = texture ? texture->getSerial() : 0;
  op.revision = texture ? texture->getRevision() : 0;
  op.pageRevision = texture && texture->getAtlasPage() ? texture->getAtlasPage()->getRevision() : 0;
  op.blend = blend;
  // An offset rather than a pointer, because the array may move as it grows. Three quads recorded
  // after 8 vertices get firstVertex 8 and vertexCount 12.
  op.firstVertex = vertices_.size();
  op.vertexCount = count * 4;
  // Relies on a Quad being laid out as four consecutive Vertex values; replay() casts back the
  // same way.
  const auto* corners = reinterpret_cast<const Vertex*>(quads);
  vertices_.insert(vertices_.end(), corners, corners + op.vertexCount);
  ops_.push_back(std::move(op));
}

void DrawRecording::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                  const uint16_t* indices, size_t indexCount, BlendFunc blend) {
  if (vertexCount == 0 || indexCount == 0) return;
  Op op;
  op.kind = Kind::Triangles;
  op.texture = texture;
  op.serial = texture ? texture->getSerial() : 0;
  op.revision = texture ? texture->getRevision() : 0;
  op.pageRevision = texture && texture->getAtlasPage() ? texture->getAtlasPage()->getRevision() : 0;
  op.blend = blend;
  op.firstVertex = vertices_.size();
  op.vertexCount = vertexCount;
  // The index values are stored unchanged. They count from this call's own first vertex, which is
  // what replay() passes along with them.
  op.firstIndex = indices_.size();
  op.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  ops_.push_back(std::move(op));
}

void DrawRecording::pushClip(bool inverted, float alphaThreshold) {
  Op op;
  op.kind = Kind::PushClip;
  op.inverted = inverted;
  op.alphaThreshold = alphaThreshold;
  ops_.push_back(std::move(op));
}

void DrawRecording::beginClipContent() {
  Op op;
  op.kind = Kind::ClipContent;
  ops_.push_back(std::move(op));
}

void DrawRecording::popClip() {
  Op op;
  op.kind = Kind::PopClip;
  ops_.push_back(std::move(op));
}

void DrawRecording::beginOffscreen(Texture2D* target, const Rect& worldRect,
                                   const Color4F* clearColor) {
  Op op;
  op.kind = Kind::Offscreen;
  op.texture = target;
  op.serial = target ? target->getSerial() : 0;
  op.world = worldRect;
  op.clears = clearColor != nullptr;
  // Copies the color, so the caller's pointer is not needed after this call.
  if (clearColor) op.clearColor = *clearColor;
  ops_.push_back(std::move(op));
}

void DrawRecording::endOffscreen() {
  Op op;
  op.kind = Kind::EndOffscreen;
  ops_.push_back(std::move(op));
}

// Offsets are not compared: when the counts of all earlier ops agree, the offsets do too. Vertex
// and index contents are left to the callers.
bool DrawRecording::sameOp(const Op& a, const Op& b) {
  return a.kind == b.kind && a.serial == b.serial && a.revision == b.revision &&
         a.pageRevision == b.pageRevision && a.blend == b.blend && a.inverted == b.inverted &&
         a.clears == b.clears && a.alphaThreshold == b.alphaThreshold && a.world == b.world &&
         sameColor(a.clearColor, b.clearColor) && a.vertexCount == b.vertexCount &&
         a.indexCount == b.indexCount;
}

bool DrawRecording::operator==(const DrawRecording& other) const {
  // The sizes must match before the loops below, which read both recordings up to the same length.
  if (ops_.size() != other.ops_.size() || vertices_.size() != other.vertices_.size() ||
      indices_ != other.indices_)
    return false;
  for (size_t i = 0; i < ops_.size(); ++i)
    if (!sameOp(ops_[i], other.ops_[i])) return false;
  return sameVertices(vertices_.data(), other.vertices_.data(), vertices_.size());
}

// An empty `earlier` or one of equal length gives false. If `earlier` has 3 calls and this has 5,
// a true result means replay(renderer, 3) draws just the 2 added ones.
bool DrawRecording::extends(const DrawRecording& earlier) const {
  const size_t shared = earlier.ops_.size();
  if (shared == 0 || shared >= ops_.size() || earlier.vertices_.size() > vertices_.size() ||
      earlier.indices_.size() > indices_.size())
    return false;
  for (size_t i = 0; i < shared; ++i)
    if (!sameOp(ops_[i], earlier.ops_[i])) return false;
  return std::equal(earlier.indices_.begin(), earlier.indices_.end(), indices_.begin()) &&
         sameVertices(vertices_.data(), earlier.vertices_.data(), earlier.vertices_.size());
}

// Skipped calls are left out entirely, including any clip or offscreen target they opened. A
// `firstCall` at or past the end draws nothing.
void DrawRecording::replay(Renderer& renderer, size_t firstCall) const {
  for (size_t i = firstCall; i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    switch (op.kind) {
      case Kind::Quads:
        renderer.drawQuads(op.texture.get(),
                           reinterpret_cast<const Quad*>(&vertices_[op.firstVertex]),
                           op.vertexCount / 4, op.blend);
        break;
      case Kind::Triangles:
        renderer.drawTriangles(op.texture.get(), &vertices_[op.firstVertex], op.vertexCount,
                               &indices_[op.firstIndex], op.indexCount, op.blend);
        break;
      case Kind::PushClip:
        renderer.pushClip(op.inverted, op.alphaThreshold);
        break;
      case Kind::ClipContent:
        renderer.beginClipContent();
        break;
      case Kind::PopClip:
        renderer.popClip();
        break;
      case Kind::Offscreen:
        renderer.beginOffscreen(op.texture.get(), op.world, op.clears ? &op.clearColor : nullptr);
        break;
      case Kind::EndOffscreen:
        renderer.endOffscreen();
        break;
    }
  }
}

// Clips are not taken into account, so the box can be larger than what shows. `box` is left
// untouched when the result is false.
bool DrawRecording::bounds(Rect& box) const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  int nested = 0;
  for (const Op& op : ops_) {
    if (op.kind == Kind::Offscreen) ++nested;
    // Held at zero, so an end without a beginning does not hide the drawing after it.
    if (op.kind == Kind::EndOffscreen) nested = std::max(0, nested - 1);
    if (nested > 0 || (op.kind != Kind::Quads && op.kind != Kind::Triangles)) continue;
    for (size_t i = op.firstVertex; i < op.firstVertex + op.vertexCount; ++i) {
      Vec2 p = vertices_[i].position;
      if (!any) {
        // The first vertex seeds the box; starting from zero would pull the origin in. Vertices at
        // x = 10 and 30 give minX 10 and width 20.
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (any) box = Rect(minX, minY, maxX - minX, maxY - minY);
  return any;
}

}  // namespace engine
