// The GL ES 2 renderer. Quads and triangles are collected into one vertex array and sent in one
// draw call for as long as texture, shader and blending stay the same; anything else (another
// texture, a clip, an offscreen target) flushes first. Before a batch of quads is sent, the quads
// that opaque quads after them hide completely are dropped (OcclusionCuller); long batches go
// in parts of 1,024 quads. Clipping uses one stencil bit per nesting level (eight levels).
// Textures are decoded and uploaded the first time they are drawn.
//
// The GL context must be current from construction to destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/PictureShape.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLRenderer final : public Renderer, public TextureGpuOwner {
 public:
  // Frames go to `framebuffer` (0: the window's own) of the given size in pixels, with the
  // design area stretched over all of it.
  GLRenderer(uint32_t framebuffer, int frameWidth, int frameHeight);
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // False when the shaders could not be built (nothing will be drawn).
  bool isReady() const { return ready_; }
  void setFrameSize(int width, int height);
  void setDesignSize(Size size) { designSize_ = size; }
  Size getDesignSize() const { return designSize_; }
  void setClearColor(Color4F color) { clearColor_ = color; }

  // The frame's pixels: premultiplied RGBA, top row first.
  bool readFramePixels(std::vector<uint8_t>& rgba);
  // CPU time of the last frame from beginFrame to the end of endFrame, in milliseconds.
  double getLastFrameCpuMs() const { return lastFrameMs_; }
  // Waits until the GPU has finished every command sent so far.
  void finish();

  void beginFrame() override;
  void endFrame() override;
  void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override;
  void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount, BlendFunc blend) override;
  void pushClip(bool inverted, float alphaThreshold) override;
  void beginClipContent() override;
  void popClip() override;
  void beginOffscreen(Texture2D* target, const Rect& worldRect, const Color4F* clearColor) override;
  void endOffscreen() override;
  bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba) override;
  Size getFramePixelSize() const override;
  unsigned getDrawCalls() const override { return drawCalls_; }
  // Quads left out so far in this frame (after endFrame: in the frame just ended) because opaque
  // quads drawn after them in the same batch hid them completely.
  size_t getCulledQuads() const { return culledQuads_; }
  // Hidden quads are left out unless this is switched off (the picture is the same either way).
  void setOcclusionCulling(bool on) { cullingEnabled_ = on; }

  void releaseTexture(Texture2D* texture) override;

 private:
  enum class Mode { Quads, Triangles };
  struct ClipLevel {
    bool inverted = false;
    float alphaThreshold = 1;
    bool drawingStencil = true;
  };
  struct Target {
    uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;
    Rect world;
    bool topRowFirst = false;
    std::vector<ClipLevel> clips;
  };

  bool buildShaders(bool flat);
  uint32_t textureName(Texture2D* texture);
  uint32_t upload(Texture2D* texture);
  bool ensureRenderTarget(Texture2D* texture);
  void adopt(Texture2D* texture);
  void deleteGpuObjects(Texture2D* texture);
  void startBatch(Mode mode, uint32_t texture, BlendFunc blend, const PictureShape* shape);
  void cullHiddenQuads();
  void drawBatch(size_t firstVertex, size_t vertexCount, size_t indexCount);
  void flush();
  void bindTarget();
  void applyClipState();
  void clearTarget(const Color4F& color);
  Target& target() { return targets_.back(); }

  struct Shader {
    GLProgram program;
    int projection = -1;
    unsigned serial = 0;  // the projection it was last given
  };
  enum ShaderKind { kTinted, kPlain, kAlphaTested, kShaderKinds };

  bool ready_ = false;
  Shader shaders_[kShaderKinds];
  int alphaThresholdUniform_ = -1;
  uint32_t whiteTexture_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t quadIndexBuffer_ = 0;
  uint32_t triangleIndexBuffer_ = 0;

  uint32_t frameBuffer_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  Size designSize_{621, 1104};
  Color4F clearColor_{0, 0, 0, 1};
  std::vector<Target> targets_;
  float projection_[4] = {1, 1, 0, 0};
  unsigned projectionSerial_ = 1;
  float boundThreshold_ = -1;

  // The batch being collected.
  Mode mode_ = Mode::Quads;
  uint32_t batchTexture_ = 0;
  BlendFunc batchBlend_;
  const PictureShape* batchShape_ = nullptr;
  // Some vertex of the batch is not opaque white.
  bool batchTinted_ = false;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;

  // What GL has bound now, to skip redundant calls.
  uint32_t boundProgram_ = 0;
  uint32_t boundTexture_ = 0;
  uint32_t boundIndexBuffer_ = 0;
  BlendFunc boundBlend_;

  std::set<Texture2D*> owned_;
  PictureShape whiteShape_;
  WorkerPool pool_;
  OcclusionCuller culler_{&pool_};
  bool cullingEnabled_ = true;
  size_t culledQuads_ = 0;
  unsigned drawCalls_ = 0;
  double frameStart_ = 0;
  double lastFrameMs_ = 0;
  bool warnedClipDepth_ = false;
};

}  // namespace engine
