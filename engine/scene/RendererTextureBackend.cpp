/*
 * Each target owns one offscreen texture and borrows the renderer that every target of the backend
 * shares. begin() redirects that renderer to the texture and hands it out for drawing, and end()
 * closes the redirection, so the two come in pairs. readPicture() copies the texture's pixels back
 * into an image.
 */
#include "engine/scene/RendererTextureBackend.h"

#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

class OffscreenTarget : public RenderTexture::Target {
 public:
  OffscreenTarget(Renderer& renderer, int width, int height)
      : renderer_(renderer),
        texture_(Texture2D::createRenderTarget("render texture", width, height)) {}

  Renderer& begin(const Rect& worldRect, const Color4F* clearColor) override {
    renderer_.beginOffscreen(texture_.get(), worldRect, clearColor);
    return renderer_;
  }
  void end() override { renderer_.endOffscreen(); }

  bool readPicture(bool withAlpha, Image& picture, std::string& error) override {
    std::vector<uint8_t> rgba;
    if (!renderer_.readPixels(texture_.get(), rgba)) {
      error = "nothing has been drawn into it";
      return false;
    }
    // Without alpha the picture is what it shows over black: the premultiplied colour.
    if (!withAlpha)
      for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Only every fourth byte, the alpha, was touched above: premultiplied half-transparent red
    // (128, 0, 0, 128) is saved as (128, 0, 0, 255), the dark red it makes over black.
    picture.assign(texture_->getPixelsWide(), texture_->getPixelsHigh(), std::move(rgba));
    return true;
  }

 private:
  Renderer& renderer_;
  RefPtr<Texture2D> texture_;
};

}  // namespace

std::unique_ptr<RenderTexture::Target> RendererTextureBackend::createTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_unique<OffscreenTarget>(renderer_, width, height);
}

}  // namespace engine
