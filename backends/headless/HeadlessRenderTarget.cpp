/*
 * Makes the GL buffers before the object that holds them, so a target exists only with a valid
 * set, which its destructor then destroys.
 */
#include "backends/headless/HeadlessRenderTarget.h"

namespace engine {

std::unique_ptr<HeadlessRenderTarget> HeadlessRenderTarget::create(int width, int height) {
  TargetBuffers buffers = TargetBuffers::create(width, height, false);
  if (!buffers.valid()) return nullptr;
  std::unique_ptr<HeadlessRenderTarget> target(new HeadlessRenderTarget());
  target->buffers_ = buffers;
  target->width_ = width;
  target->height_ = height;
  return target;
}

HeadlessRenderTarget::~HeadlessRenderTarget() { buffers_.destroy(true); }

}  // namespace engine
