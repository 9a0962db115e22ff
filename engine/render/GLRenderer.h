// The GL ES 2 renderer. Quads and triangles are collected into one vertex array and sent in one
// draw call for as long as texture, shader and blending stay the same (pictures that share an
// atlas page share a texture); anything else (another texture, a clip, an offscreen target)
// closes the batch. Closed batches are held until something needs what has been drawn so far (a
// clip, an offscreen target, the end of the frame); then the quads that opaque quads drawn after
// them, in their own batch or a later one, hide completely are dropped, a big upright picture
// hidden in good part is drawn only in the parts still seen, and the batches are sent in order;
// long batches go in parts of 1,024 quads. Pixels cost less where that
// changes nothing in the frame: opaque pictures are drawn without blending, pictures lined up
// texel for pixel are sampled nearest, a few big pictures are drawn only over the box where they
// have content. Clipping to a flat rectangle on the pixel grid uses the scissor box, any other
// clip one stencil bit per nesting level (eight levels). Pictures are uploaded when asked
// (uploadTexture) or else the first time they are drawn, from the decoding their texture
// started; the decoded pixels are let go once the GPU has its copy.
//
// A framebuffer that keeps its pixels between frames can be drawn only where the frame differs
// from the one before (setPartialRedraw).
//
// The GL context must be current from construction to destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawingState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class FrameRedraw;

class GLRenderer final : public Renderer, public TextureGpuOwner {
 public:
  // Frames go to `framebuffer` (0: the window's own) of the given size in pixels, with the
  // design area stretched over all of it. A framebuffer without a stencil buffer names in
  // `clipFramebuffer` one drawing into the same colour with a stencil buffer, used while a
  // stencil clip is; by default the frame's own framebuffer has a stencil buffer.
  GLRenderer(uint32_t framebuffer, int frameWidth, int frameHeight, uint32_t clipFramebuffer);
  GLRenderer(uint32_t framebuffer, int frameWidth, int frameHeight)
      : GLRenderer(framebuffer, frameWidth, frameHeight, framebuffer) {}
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // False when the shaders could not be built (nothing will be drawn).
  bool isReady() const;
  // The frame is the whole framebuffer of this size.
  void setFrameSize(int width, int height);
  // The frame is this part of a larger framebuffer (pixels from its lower-left corner): the design
  // area is stretched over it, frame pixels are read from it, and the rest of the framebuffer is
  // cleared to the clear colour (a letterboxed window's bars).
  void setFrameArea(int x, int y, int width, int height);
  // Until it is given, one design unit is one pixel of the frame.
  void setDesignSize(Size size) override;
  Size getDesignSize() const;
  void setClearColor(Color4F color);

  // The frame's pixels: premultiplied RGBA, top row first.
  bool readFramePixels(std::vector<uint8_t>& rgba);
  // CPU time of the last frame from beginFrame to the end of endFrame, in milliseconds.
  double getLastFrameCpuMs() const;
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
  // A frame of RGBA or BGRA bytes with alpha is copied as it is; any other, which the software
  // rasteriser would convert with a drawing of its own, is not.
  bool copyFrame(Texture2D* picture) override;
  // Frames are copied where they can be unless this is switched off (copyFrame then refuses, as
  // for a frame that cannot be copied).
  void setFrameCopies(bool on);
  void uploadTexture(Texture2D* texture) override;
  Size getFramePixelSize() const override;
  unsigned getDrawCalls() const override;
  bool lastFrameHadDrawing() const override;
  // Quads left out so far in this frame (after endFrame: in the frame just ended) because opaque
  // quads drawn after them hid them completely.
  size_t getCulledQuads() const;
  // Quads so far in this frame drawn only in the parts that opaque quads drawn after them leave
  // in sight.
  size_t getCutQuads() const;
  // Quads so far in this frame drawn only over their pictures' covers.
  size_t getCoveredQuads() const;
  // Triangles sent to the driver so far in this frame, into the frame and offscreen pictures.
  size_t getDrawnTriangles() const;
  // Hidden quads are left out, and pixels drawn the cheaper ways, unless this is switched off
  // (the frame is the same either way, but for the last bit of a colour where a picture is drawn
  // over its cover's triangles or in parts instead of its quad, and sampled between texels).
  void setOcclusionCulling(bool on);

  // The framebuffer keeps what it shows from one frame to the next (an offscreen one does), so
  // each frame is drawn only over the box where it differs from the one before; the frame is the
  // same as drawn whole. Off until switched on.
  void setPartialRedraw(bool on);
  // The share of the frame's area the last frame drew (1 when drawn whole, 0 when unchanged).
  float getLastDrawnShare() const;

  // Has the software rasteriser build its code now for each of these ways of drawing (each takes
  // 10-30 ms the first time), so that no frame waits for it later. Between frames only.
  void prepareDrawingStates(const std::vector<DrawingState>& states);
  // Every way of drawing used so far, each once.
  std::vector<DrawingState> getDrawingStatesUsed() const;

  void releaseTexture(Texture2D* texture) override;

 private:
  class Impl;
  // Draws straight into the frame, leaving out what lies outside the part being drawn.
  class Direct;
  Renderer& sink();

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Direct> direct_;
  std::unique_ptr<FrameRedraw> redraw_;
  double frameStart_ = 0;
  double lastFrameMs_ = 0;
};

}  // namespace engine
