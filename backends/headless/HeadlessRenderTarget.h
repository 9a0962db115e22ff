// The headless frame: a colour texture drawn through a plain framebuffer object, and through one
// with a stencil buffer while clipping, standing in for a window's surface.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/TargetBuffers.h"

namespace engine {

class HeadlessRenderTarget {
 public:
  // Needs a current GL context; null when the framebuffer cannot be made.
  static std::unique_ptr<HeadlessRenderTarget> create(int width, int height);
  ~HeadlessRenderTarget();
  HeadlessRenderTarget(const HeadlessRenderTarget&) = delete;
  HeadlessRenderTarget& operator=(const HeadlessRenderTarget&) = delete;

  uint32_t framebuffer() const { return buffers_.framebuffer; }
  uint32_t clipFramebuffer() const { return buffers_.clipFramebuffer; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HeadlessRenderTarget() = default;

  TargetBuffers buffers_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
