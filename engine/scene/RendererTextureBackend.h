// Gives render textures their pixels: each target is an offscreen texture of the renderer, read
// back and written as PNG on save.
#pragma once

#include <memory>

#include "engine/scene/RenderTexture.h"

namespace engine {

class Renderer;

class RendererTextureBackend : public RenderTexture::Backend {
 public:
  // `renderer` must outlive the backend and every target it made.
  explicit RendererTextureBackend(Renderer& renderer) : renderer_(renderer) {}
  std::unique_ptr<RenderTexture::Target> createTarget(int width, int height) override;

 private:
  Renderer& renderer_;
};

}  // namespace engine
