// Draws each frame only where it differs from the frame before, for a framebuffer that keeps its
// pixels from one frame to the next. The frame's drawing is recorded first and compared with the
// last one; then only the box where they differ is cleared and drawn again (everything, the
// first time, after the frame's size or clear colour changed, or when the two cannot be
// compared). Should a picture be read back during the frame, what was recorded so far is drawn
// at once and the rest of the frame is drawn as it comes.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"

namespace engine {

class FrameRedraw {
 public:
  // `direct` draws into the frame straight away; `limit` tells it the box (world units) its next
  // beginFrame clears and its drawing reaches, nullptr for the whole frame, a box of negative size
  // for none of it. `answers` is asked
  // about the frame while the drawing is only recorded.
  FrameRedraw(Renderer& direct, Renderer& answers, std::function<void(const Rect*)> limit);
  ~FrameRedraw();

  // What the frame's size, design area and clear colour are: any change redraws it all.
  struct Look {
    int width = 0;
    int height = 0;
    Size design;
    Color4F clear;
    bool operator==(const Look& o) const {
      return width == o.width && height == o.height && design.width == o.design.width &&
             design.height == o.design.height && clear.r == o.clear.r && clear.g == o.clear.g &&
             clear.b == o.clear.b && clear.a == o.clear.a;
    }
  };
  void beginFrame(const Look& look);
  // Where the frame's drawing goes between beginFrame and endFrame.
  Renderer& sink();
  // Something needs the frame drawn so far (a picture read back from the GPU).
  void drawNow();
  void endFrame();
  // The next frame is drawn whole (the framebuffer lost what it showed).
  void forget();
  bool inFrame() const { return inFrame_; }
  // The share of the frame's area drawn in the last frame, 0 to 1.
  float lastDrawnShare() const { return lastShare_; }
  // Whether the last frame had anything to draw, changed or not.
  bool lastFrameHadDrawing() const { return haveDrawn_ && !drawn_->empty(); }

 private:
  class Both;

  Renderer& direct_;
  Renderer& answers_;
  std::function<void(const Rect*)> limit_;
  std::unique_ptr<DrawRecording> drawing_;
  std::unique_ptr<DrawRecording> drawn_;
  std::unique_ptr<Both> both_;
  Look look_;
  bool haveDrawn_ = false;
  bool inFrame_ = false;
  bool drawingAlong_ = false;
  float lastShare_ = 1;
};

}  // namespace engine
