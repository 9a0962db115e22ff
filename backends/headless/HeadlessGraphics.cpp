/*
 * Bundles what a drawing run needs: a context, an offscreen frame, a renderer that draws into it
 * and the backend for render textures. They are built in that order, as each relies on those
 * before it, and pixels are read back through the renderer.
 */
#include "backends/headless/HeadlessGraphics.h"

#include "backends/headless/HeadlessGLContext.h"
#include "backends/headless/HeadlessRenderTarget.h"
#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/RendererTextureBackend.h"

namespace engine {

std::unique_ptr<HeadlessGraphics> HeadlessGraphics::create(int width, int height) {
  std::unique_ptr<HeadlessGraphics> graphics(new HeadlessGraphics());
  graphics->context_ = HeadlessGLContext::create();
  // Returning early from here on destroys a half-built object, so the destructor checks for the
  // parts it uses.
  if (!graphics->context_) return nullptr;
  graphics->frame_ = HeadlessRenderTarget::create(width, height);
  if (!graphics->frame_) {
    warn("headless GL: cannot make a %dx%d frame", width, height);
    return nullptr;
  }
  graphics->renderer_ = std::make_unique<GLRenderer>(graphics->frame_->framebuffer(), width, height,
                                                     graphics->frame_->clipFramebuffer());
  if (!graphics->renderer_->isReady()) return nullptr;
  // The offscreen frame keeps its pixels, so a frame is drawn only where it changed.
  graphics->renderer_->setPartialRedraw(true);
  graphics->renderTextures_ = std::make_unique<RendererTextureBackend>(*graphics->renderer_);
  RenderTexture::setBackend(graphics->renderTextures_.get());
  return graphics;
}

HeadlessGraphics::~HeadlessGraphics() {
  // Cleared only if it is still this object's backend, so that one set later by another owner
  // stays.
  if (renderTextures_ && RenderTexture::getBackend() == renderTextures_.get())
    RenderTexture::setBackend(nullptr);
  // GL deletes objects in the current context, so this one is bound before the renderer and frame
  // go; the context itself goes last.
  if (context_) context_->makeCurrent();
  renderer_.reset();
  frame_.reset();
  context_.reset();
}

// The frame needs no null check, as create() returns no object without one.
int HeadlessGraphics::width() const { return frame_->width(); }
int HeadlessGraphics::height() const { return frame_->height(); }

bool HeadlessGraphics::readPixels(std::vector<uint8_t>& rgba) const {
  return renderer_->readFramePixels(rgba);
}

// Writes no file when the frame cannot be read. The pixels are moved into the image, not copied.
bool HeadlessGraphics::saveScreenshot(const std::string& path) const {
  Image image;
  std::vector<uint8_t> rgba;
  if (!readPixels(rgba)) return false;
  image.assign(width(), height(), std::move(rgba));
  return image.savePng(path);
}

}  // namespace engine
