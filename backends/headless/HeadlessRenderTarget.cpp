#include "backends/headless/HeadlessRenderTarget.h"

#include <GLES2/gl2.h>

namespace engine {

std::unique_ptr<HeadlessRenderTarget> HeadlessRenderTarget::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<HeadlessRenderTarget> target(new HeadlessRenderTarget());
  target->width_ = width;
  target->height_ = height;
  glGenTextures(1, &target->color_);
  glBindTexture(GL_TEXTURE_2D, target->color_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &target->stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, target->stencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            target->stencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return nullptr;
  return target;
}

HeadlessRenderTarget::~HeadlessRenderTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
  if (color_) glDeleteTextures(1, &color_);
}

}  // namespace engine
