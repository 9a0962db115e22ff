// Comparing two frames' drawings piece by piece: a quad, a set of triangles, or a clip's step.
// Pieces drawn in both frames are paired up in order; if every clip step is paired and the pairs
// keep their order, a pixel that no unpaired piece reaches is drawn by the same pieces in the same
// order and under the same clips in both frames, so it comes out the same. What changed is then
// the box around the unpaired pieces of both frames.
#include <algorithm>
#include <unordered_map>

#include "engine/render/DrawRecording.h"

namespace engine {

struct DrawRecording::Piece {
  uint64_t hash = 0;
  size_t op = 0;
  // The first vertex of a quad (a triangles op is one piece, with the op's vertices).
  size_t firstVertex = 0;
  size_t vertexCount = 0;
  bool clipStep = false;
  Rect box;
};

namespace {

uint64_t mix(uint64_t hash, const void* data, size_t size) {
  // FNV-1a: cheap, and a collision only costs a redrawn frame (pieces are compared whole).
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

template <typename T>
uint64_t mixValue(uint64_t hash, const T& value) {
  return mix(hash, &value, sizeof value);
}

uint64_t mixVertices(uint64_t hash, const Vertex* vertices, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    hash = mixValue(hash, v.position.x);
    hash = mixValue(hash, v.position.y);
    hash = mixValue(hash, v.uv.x);
    hash = mixValue(hash, v.uv.y);
    const uint8_t color[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
    hash = mix(hash, color, sizeof color);
  }
  return hash;
}

bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

Rect boxOf(const Vertex* vertices, size_t count) {
  float minX = vertices[0].position.x, maxX = minX;
  float minY = vertices[0].position.y, maxY = minY;
  for (size_t i = 1; i < count; ++i) {
    minX = std::min(minX, vertices[i].position.x);
    maxX = std::max(maxX, vertices[i].position.x);
    minY = std::min(minY, vertices[i].position.y);
    maxY = std::max(maxY, vertices[i].position.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

void DrawRecording::collectPieces(std::vector<Piece>& pieces) const {
  for (size_t o = 0; o < ops_.size(); ++o) {
    const Op& op = ops_[o];
    uint64_t state = 0xcbf29ce484222325ull;
    state = mixValue(state, op.kind);
    state = mixValue(state, op.serial);
    state = mixValue(state, op.revision);
    state = mixValue(state, op.pageRevision);
    state = mixValue(state, op.blend.src);
    state = mixValue(state, op.blend.dst);
    switch (op.kind) {
      case Kind::Quads:
        for (size_t v = op.firstVertex; v < op.firstVertex + op.vertexCount; v += 4)
          pieces.push_back(
              {mixVertices(state, &vertices_[v], 4), o, v, 4, false, boxOf(&vertices_[v], 4)});
        break;
      case Kind::Triangles: {
        uint64_t hash = mixVertices(state, &vertices_[op.firstVertex], op.vertexCount);
        hash = mix(hash, &indices_[op.firstIndex], op.indexCount * sizeof(uint16_t));
        pieces.push_back({hash, o, op.firstVertex, op.vertexCount, false,
                          boxOf(&vertices_[op.firstVertex], op.vertexCount)});
        break;
      }
      default:
        state = mixValue(state, op.inverted);
        state = mixValue(state, op.alphaThreshold);
        pieces.push_back({state, o, 0, 0, true, {}});
        break;
    }
  }
}

bool DrawRecording::samePiece(const Piece& a, const DrawRecording& other, const Piece& b) const {
  const Op& x = ops_[a.op];
  const Op& y = other.ops_[b.op];
  if (a.clipStep != b.clipStep || a.vertexCount != b.vertexCount) return false;
  if (x.kind != y.kind || x.serial != y.serial || x.revision != y.revision ||
      x.pageRevision != y.pageRevision || !(x.blend == y.blend) || x.inverted != y.inverted ||
      x.alphaThreshold != y.alphaThreshold)
    return false;
  for (size_t i = 0; i < a.vertexCount; ++i)
    if (!sameVertex(vertices_[a.firstVertex + i], other.vertices_[b.firstVertex + i])) return false;
  if (x.kind == Kind::Triangles)
    return x.indexCount == y.indexCount &&
           std::equal(indices_.begin() + static_cast<std::ptrdiff_t>(x.firstIndex),
                      indices_.begin() + static_cast<std::ptrdiff_t>(x.firstIndex + x.indexCount),
                      other.indices_.begin() + static_cast<std::ptrdiff_t>(y.firstIndex));
  return true;
}

bool DrawRecording::changedArea(const DrawRecording& before, const DrawRecording& after, Rect& box,
                                bool& changed) {
  auto drawsOffscreen = [](const DrawRecording& r) {
    return std::any_of(r.ops_.begin(), r.ops_.end(),
                       [](const Op& op) { return op.kind == Kind::Offscreen; });
  };
  if (drawsOffscreen(before) || drawsOffscreen(after)) return false;

  std::vector<Piece> old;
  std::vector<Piece> now;
  before.collectPieces(old);
  after.collectPieces(now);

  // Pieces of the earlier frame by hash, in drawing order; each is paired at most once.
  std::unordered_map<uint64_t, std::vector<size_t>> byHash;
  byHash.reserve(old.size());
  for (size_t i = 0; i < old.size(); ++i) byHash[old[i].hash].push_back(i);
  std::unordered_map<uint64_t, size_t> nextOfHash;
  std::vector<bool> paired(old.size(), false);

  bool any = false;
  Rect area;
  auto grow = [&](const Rect& r) {
    area = any ? area.unionWithRect(r) : r;
    any = true;
  };
  size_t lastPaired = 0;
  bool pairedBefore = false;
  for (const Piece& piece : now) {
    auto found = byHash.find(piece.hash);
    bool matched = false;
    if (found != byHash.end()) {
      size_t& next = nextOfHash[piece.hash];
      if (next < found->second.size()) {
        size_t candidate = found->second[next];
        if (!after.samePiece(piece, before, old[candidate])) return false;
        ++next;
        if (pairedBefore && candidate < lastPaired) return false;
        lastPaired = candidate;
        pairedBefore = true;
        paired[candidate] = true;
        matched = true;
      }
    }
    if (matched) continue;
    if (piece.clipStep) return false;
    grow(piece.box);
  }
  for (size_t i = 0; i < old.size(); ++i) {
    if (paired[i]) continue;
    if (old[i].clipStep) return false;
    grow(old[i].box);
  }
  changed = any;
  if (any) box = area;
  return true;
}

}  // namespace engine
