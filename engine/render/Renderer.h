// What the scene graph draws through. Nodes describe what they look like in world space (design
// units, origin bottom-left); the renderer turns that into GPU work. The GL ES 2 implementation
// batches consecutive quads that share texture, shader and blending into one draw call.
//
// Colours handed to the renderer are premultiplied by their alpha, as every texture is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// A corner of a textured shape: world position, texture coordinate (0..1, v = 0 at the top row of
// the picture) and premultiplied colour.
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color4B color;
};

// Four corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
  Vertex bl, br, tl, tr;
};

// Source and destination factors with the GL ES numeric values (as particle files store them).
struct BlendFunc {
  uint32_t src = 1;
  uint32_t dst = 0x0303;
  constexpr bool operator==(const BlendFunc&) const = default;

  static constexpr uint32_t ZERO = 0;
  static constexpr uint32_t ONE = 1;
  static constexpr uint32_t SRC_ALPHA = 0x0302;
  static constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
  static constexpr uint32_t DST_ALPHA = 0x0304;
  static constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
};

// Premultiplied "over": the default for everything.
inline constexpr BlendFunc kBlendPremultiplied{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
// Light adds up (glows, sparks).
inline constexpr BlendFunc kBlendAdditive{BlendFunc::ONE, BlendFunc::ONE};

// Premultiplies an 8-bit colour with an opacity.
constexpr Color4B premultiplied(Color3B color, uint8_t opacity) {
  auto mul = [](unsigned c, unsigned a) { return static_cast<uint8_t>((c * a + 127) / 255); };
  return {mul(color.r, opacity), mul(color.g, opacity), mul(color.b, opacity), opacity};
}

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The design area (design units) the next frames cover; the director passes on the view's
  // before every frame. Renderers that draw into fixed areas ignore it.
  virtual void setDesignSize(Size) {}
  // Starts a frame over the whole design area.
  virtual void beginFrame() = 0;
  // Ends the frame: flushes every batch.
  virtual void endFrame() = 0;

  // Quads of one texture; a null texture draws flat colour.
  virtual void drawQuads(Texture2D* texture, const Quad* quads, size_t count,
                         BlendFunc blend = kBlendPremultiplied) = 0;
  void drawQuad(Texture2D* texture, const Quad& quad, BlendFunc blend = kBlendPremultiplied) {
    drawQuads(texture, &quad, 1, blend);
  }
  // Indexed triangles (at most 65,536 vertices in one call); a null texture draws flat colour.
  virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount,
                             BlendFunc blend = kBlendPremultiplied) = 0;

  // Clipping, nestable: pushClip, then draw the stencil shape (only its coverage counts, pixels
  // with alpha at or below `alphaThreshold` excluded when it is under 1), then beginClipContent,
  // draw the content, then popClip. Inverted: the content shows everywhere except the stencil.
  virtual void pushClip(bool inverted, float alphaThreshold = 1) = 0;
  virtual void beginClipContent() = 0;
  virtual void popClip() = 0;

  // Draws into a render-target texture (Texture2D::createRenderTarget) until endOffscreen:
  // `worldRect` (design units) covers the whole texture. Clears it to `clearColor` when given.
  virtual void beginOffscreen(Texture2D* target, const Rect& worldRect,
                              const Color4F* clearColor) = 0;
  virtual void endOffscreen() = 0;
  // The pixels of a render-target texture: premultiplied RGBA, top row first. False when the
  // texture has never been drawn into.
  virtual bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba) = 0;

  // Copies what the frame shows so far into `picture` (Texture2D::createFrameCopy, the frame's
  // pixel size): a picture of what was just drawn, without drawing it all again into a render
  // target. False where the renderer cannot (then nothing is copied): outside the frame (while
  // drawing offscreen), or where its frame is not one it can copy cheaply.
  virtual bool copyFrame(Texture2D* /*picture*/) { return false; }

  // Makes the GPU copy of a texture now instead of at its first draw (a screen's pictures, before
  // its transition starts). Renderers without GPU copies ignore it.
  virtual void uploadTexture(Texture2D*) {}

  // Size of the frame in pixels (render targets for whole-screen effects use it).
  virtual Size getFramePixelSize() const = 0;
  // Draw calls so far in this frame (after endFrame: in the frame just ended).
  virtual unsigned getDrawCalls() const = 0;
  // Whether the frame just ended had anything to draw (one drawn only where it changed can need
  // no draw call at all and still show everything).
  virtual bool lastFrameHadDrawing() const { return getDrawCalls() > 0; }
};

}  // namespace engine
