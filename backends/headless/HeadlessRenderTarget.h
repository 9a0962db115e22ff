// The headless frame: a framebuffer object with an RGBA colour texture and a stencil buffer,
// standing in for a window's surface.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class HeadlessRenderTarget {
 public:
  // Needs a current GL context; null when the framebuffer cannot be made.
  static std::unique_ptr<HeadlessRenderTarget> create(int width, int height);
  ~HeadlessRenderTarget();
  HeadlessRenderTarget(const HeadlessRenderTarget&) = delete;
  HeadlessRenderTarget& operator=(const HeadlessRenderTarget&) = delete;

  uint32_t framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HeadlessRenderTarget() = default;

  uint32_t framebuffer_ = 0;
  uint32_t color_ = 0;
  uint32_t stencil_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
