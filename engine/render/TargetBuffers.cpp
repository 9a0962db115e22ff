/*
 * Builds the GL objects behind a picture that can be drawn into: one colour texture, one stencil
 * buffer, and two framebuffers that share the texture. The create call tries a pixel format,
 * checks that both framebuffers are complete, and on failure destroys everything before trying the
 * next. The GL bindings change along the way and are not restored.
 */
#include "engine/render/TargetBuffers.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/render/GLExtensions.h"

namespace engine {
namespace {

// Leaves the new framebuffer bound when it is complete. An incomplete one is deleted, which puts
// the binding back to 0, and 0 is returned.
GLuint newFramebuffer(GLuint color, GLuint stencil) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (stencil)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
  glDeleteFramebuffers(1, &framebuffer);
  return 0;
}

}  // namespace

uint32_t newTexture2D(int width, int height, uint32_t format, const void* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The format is given twice because OpenGL ES 2 wants the internal format to match that of the
  // pixels.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  return name;
}

TargetBuffers TargetBuffers::create(int width, int height, bool sampled) {
  if (width <= 0 || height <= 0) return {};
  // A driver may offer BGRA pictures without drawing into them: then RGBA.
  bool bgra = !sampled && glHasExtension("GL_EXT_texture_format_BGRA8888");
  // For a sampled picture, or without the extension, both entries are RGBA.
  const GLenum formats[] = {bgra ? GLenum{GL_BGRA_EXT} : GLenum{GL_RGBA}, GLenum{GL_RGBA}};
  for (GLenum format : formats) {
    TargetBuffers buffers;
    buffers.color = newTexture2D(width, height, format, nullptr);
    glGenRenderbuffers(1, &buffers.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    // The clip framebuffer is made first so that the plain one, made second, is the one left
    // bound.
    buffers.clipFramebuffer = newFramebuffer(buffers.color, buffers.stencil);
    buffers.framebuffer = newFramebuffer(buffers.color, 0);
    if (buffers.valid()) return buffers;
    buffers.destroy(true);
    // A failed RGBA attempt would only be repeated by the second entry.
    if (format == GL_RGBA) break;
  }
  return {};
}

void TargetBuffers::destroy(bool withColor) {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (clipFramebuffer) glDeleteFramebuffers(1, &clipFramebuffer);
  if (stencil) glDeleteRenderbuffers(1, &stencil);
  if (withColor && color) glDeleteTextures(1, &color);
  // Zeroed names make a second call harmless.
  framebuffer = clipFramebuffer = stencil = 0;
  if (withColor) color = 0;
}

}  // namespace engine
