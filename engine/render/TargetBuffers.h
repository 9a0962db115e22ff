// A picture to draw into: a colour texture with two framebuffers over it, a plain one and one
// with a stencil buffer for clipping. Draws go to the plain one whenever no stencil clip is in
// use, as most are: without a stencil buffer the software rasteriser neither loads nor stores
// one for every tile, and takes quicker paths for opaque pictures. The colour is kept in BGRA
// order where the driver can draw into that and the picture is only shown (a frame), the order
// that rasteriser works in; pixels are read back as RGBA either way.
//
// The GL context must be current.
#pragma once

#include <cstdint>

namespace engine {

// A texture of bytes in `format` (GL_RGBA or GL_BGRA_EXT), filtered linearly and clamped at its
// edges, left bound; `pixels` may be null. Every texture the renderer makes is made so.
uint32_t newTexture2D(int width, int height, uint32_t format, const void* pixels);

struct TargetBuffers {
  uint32_t color = 0;
  uint32_t framebuffer = 0;
  uint32_t clipFramebuffer = 0;
  uint32_t stencil = 0;

  // Null names on failure (nothing left behind); the plain framebuffer is left bound otherwise.
  // A picture that is to be drawn from (`sampled`) stays RGBA, as every other picture is, so that
  // drawing from it needs no code of its own from the rasteriser.
  static TargetBuffers create(int width, int height, bool sampled);
  // Deletes what `create` made (the colour texture only when `withColor`).
  void destroy(bool withColor);
  bool valid() const { return color && framebuffer && clipFramebuffer && stencil; }
};

}  // namespace engine
