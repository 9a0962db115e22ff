// A renderer that draws nothing: it keeps what it is asked to draw, in order, so that the same
// drawing can be compared with an earlier one and replayed into another renderer. A node that
// caches a picture of its subtree (a grid node's offscreen picture) records the subtree each
// frame and draws the picture again only when the recording differs. Questions about the frame
// are answered by the renderer the recording will be replayed into.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class DrawRecording final : public Renderer {
 public:
  explicit DrawRecording(Renderer& target) : target_(&target) {}

  // Same drawing: the same calls with the same vertices, pictures (as they are now) and states.
  bool operator==(const DrawRecording& other) const;
  bool empty() const { return ops_.empty(); }
  // True when this drawing is `earlier`'s, call for call, with more calls after it.
  bool extends(const DrawRecording& earlier) const;
  size_t calls() const { return ops_.size(); }
  // Draws what is recorded into `renderer`, in order, from the `firstCall`-th call on.
  void replay(Renderer& renderer, size_t firstCall = 0) const;
  // The world box of what is drawn into the current target (not into nested offscreen targets),
  // or false when nothing is.
  bool bounds(Rect& box) const;
  // Where drawing `after` over a frame that shows `before` changes pixels, in world units: false
  // when that cannot be told (a clip or an offscreen picture came or went, or what both draw
  // changed its order), and then the whole frame may differ. True with an empty `box` when the
  // two draw the same. Only a picture's texture state at recording time is compared: drawing
  // into a picture later in the same frame is not seen.
  static bool changedArea(const DrawRecording& before, const DrawRecording& after, Rect& box,
                          bool& changed);
  // Lets go of the pictures drawn, so that a recording kept only to be compared with the next
  // one does not keep them alive; it can no longer be replayed.
  void letGoOfPictures();
  // Forgets the drawing and answers for `target` from now on.
  void reset(Renderer& target);

  void beginFrame() override {}
  void endFrame() override {}
  void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override;
  void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount, BlendFunc blend) override;
  void pushClip(bool inverted, float alphaThreshold) override;
  void beginClipContent() override;
  void popClip() override;
  void beginOffscreen(Texture2D* target, const Rect& worldRect, const Color4F* clearColor) override;
  void endOffscreen() override;
  bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba) override {
    return target_->readPixels(target, rgba);
  }
  void uploadTexture(Texture2D* texture) override { target_->uploadTexture(texture); }
  Size getFramePixelSize() const override { return target_->getFramePixelSize(); }
  unsigned getDrawCalls() const override { return 0; }

 private:
  enum class Kind : uint8_t {
    Quads,
    Triangles,
    PushClip,
    ClipContent,
    PopClip,
    Offscreen,
    EndOffscreen
  };
  struct Op {
    Kind kind = Kind::Quads;
    RefPtr<Texture2D> texture;
    // The texture's serial (0: none), which outlives letting go of it.
    uint64_t serial = 0;
    uint32_t revision = 0;
    // An atlas picture also shows what its page holds.
    uint32_t pageRevision = 0;
    BlendFunc blend;
    bool inverted = false;
    bool clears = false;
    float alphaThreshold = 1;
    Rect world;
    Color4F clearColor;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };
  static bool sameOp(const Op& a, const Op& b);
  struct Piece;
  void collectPieces(std::vector<Piece>& pieces) const;
  bool samePiece(const Piece& a, const DrawRecording& other, const Piece& b) const;

  Renderer* target_;
  std::vector<Op> ops_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace engine
