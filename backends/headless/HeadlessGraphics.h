// Everything a headless run needs to draw: the surfaceless GL context, the frame it draws into
// and the renderer; plus reading the frame back and saving it as a screenshot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GLRenderer;
class HeadlessGLContext;
class HeadlessRenderTarget;
class RendererTextureBackend;

class HeadlessGraphics {
 public:
  // A frame of width × height pixels; null (with a log line) when there is no usable GL.
  static std::unique_ptr<HeadlessGraphics> create(int width, int height);
  ~HeadlessGraphics();
  HeadlessGraphics(const HeadlessGraphics&) = delete;
  HeadlessGraphics& operator=(const HeadlessGraphics&) = delete;

  GLRenderer& renderer() const { return *renderer_; }
  int width() const;
  int height() const;
  // The last frame: premultiplied RGBA, top row first.
  bool readPixels(std::vector<uint8_t>& rgba) const;
  // Saves the last frame as a PNG.
  bool saveScreenshot(const std::string& path) const;

 private:
  HeadlessGraphics() = default;

  std::unique_ptr<HeadlessGLContext> context_;
  std::unique_ptr<HeadlessRenderTarget> frame_;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<RendererTextureBackend> renderTextures_;
};

}  // namespace engine
