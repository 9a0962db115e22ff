/*
 * Holds two recordings, the frame in progress and the last one, and swaps them at the end of each
 * frame. Normally drawing goes only into the recording, and endFrame compares the two, sets the
 * limit and replays. After drawNow, drawing goes to the recording and the direct renderer
 * together, so the next frame still has a full recording to compare with.
 */
#include "FrameRedraw.h"

#include <algorithm>
#include <utility>

namespace engine {

// Records and draws at once, for the rest of a frame that had to be drawn early.
class FrameRedraw::Both final : public Renderer {
 public:
  // `record` is the recording of the frame in progress, whichever of the two that is now.
  Both(std::unique_ptr<DrawRecording>& record, Renderer& draw) : recording_(record), draw_(draw) {}
  // Empty because FrameRedraw itself begins and ends the frame on the direct renderer.
  void beginFrame() override {}
  void endFrame() override {}
  void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override {
    recording_->drawQuads(texture, quads, count, blend);
    draw_.drawQuads(texture, quads, count, blend);
  }
  void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount, BlendFunc blend) override {
    recording_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    draw_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
  }
  void pushClip(bool inverted, float alphaThreshold) override {
    recording_->pushClip(inverted, alphaThreshold);
    draw_.pushClip(inverted, alphaThreshold);
  }
  void beginClipContent() override {
    recording_->beginClipContent();
    draw_.beginClipContent();
  }
  void popClip() override {
    recording_->popClip();
    draw_.popClip();
  }
  void beginOffscreen(Texture2D* target, const Rect& worldRect,
                      const Color4F* clearColor) override {
    recording_->beginOffscreen(target, worldRect, clearColor);
    draw_.beginOffscreen(target, worldRect, clearColor);
  }
  void endOffscreen() override {
    recording_->endOffscreen();
    draw_.endOffscreen();
  }
  bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba) override {
    return draw_.readPixels(target, rgba);
  }
  void uploadTexture(Texture2D* texture) override { draw_.uploadTexture(texture); }
  Size getFramePixelSize() const override { return draw_.getFramePixelSize(); }
  unsigned getDrawCalls() const override { return draw_.getDrawCalls(); }

 private:
  // A reference to the pointer, not to the recording, so it follows the swap in endFrame.
  std::unique_ptr<DrawRecording>& recording_;
  Renderer& draw_;
};

FrameRedraw::FrameRedraw(Renderer& direct, Renderer& answers,
                         std::function<void(const Rect*)> limit)
    : direct_(direct),
      answers_(answers),
      limit_(std::move(limit)),
      drawing_(std::make_unique<DrawRecording>(answers)),
      drawn_(std::make_unique<DrawRecording>(answers)) {
  both_ = std::make_unique<Both>(drawing_, direct_);
}

FrameRedraw::~FrameRedraw() = default;

void FrameRedraw::beginFrame(const Look& look) {
  if (!(look == look_)) haveDrawn_ = false;
  look_ = look;
  drawing_->reset(answers_);
  inFrame_ = true;
  drawingAlong_ = false;
}

// The answer changes once drawNow has run, so a renderer fetched earlier in the frame must not be
// kept across that call.
Renderer& FrameRedraw::sink() {
  if (drawingAlong_) return *both_;
  return *drawing_;
}

void FrameRedraw::drawNow() {
  if (!inFrame_ || drawingAlong_) return;
  // The rest of the frame is not known yet, so no box of changes can be worked out and the whole
  // frame is drawn. The limit is set before beginFrame because that call clears by it.
  limit_(nullptr);
  direct_.beginFrame();
  drawing_->replay(direct_);
  drawingAlong_ = true;
}

void FrameRedraw::endFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  if (drawingAlong_) {
    direct_.endFrame();
    lastShare_ = 1;
  } else {
    Rect box;
    bool changed = true;
    // The box counts only when this is true. Without an earlier frame the comparison is skipped
    // and `changed` stays true, so the replay below still runs.
    bool partly = haveDrawn_ && DrawRecording::changedArea(*drawn_, *drawing_, box, changed);
    if (!partly) {
      limit_(nullptr);
      lastShare_ = 1;
    } else {
      // Nothing changed: an empty box clears nothing and draws nothing.
      if (!changed) box = Rect(0, 0, -1, -1);
      limit_(&box);
      float area = look_.design.width * look_.design.height;
      float minX = std::max(0.0f, box.getMinX()),
            maxX = std::min(look_.design.width, box.getMaxX());
      float minY = std::max(0.0f, box.getMinY()),
            maxY = std::min(look_.design.height, box.getMaxY());
      // The box is cut to the design area first. In an 800 × 600 design, a box from x -50 to 200
      // and y 0 to 300 counts as 200 × 300, a share of 0.125. The negative box gives 0.
      lastShare_ =
          area > 0 && maxX > minX && maxY > minY ? (maxX - minX) * (maxY - minY) / area : 0;
    }
    direct_.beginFrame();
    if (changed) drawing_->replay(direct_);
    direct_.endFrame();
    // Lifts the limit so that it does not reach drawing done after this frame.
    limit_(nullptr);
  }
  // Comes before the swap so that it acts on the recording just finished.
  drawing_->letGoOfPictures();
  std::swap(drawing_, drawn_);
  haveDrawn_ = true;
}

// The old recording stays but is not compared with; lastFrameHadDrawing is false until another
// frame ends.
void FrameRedraw::forget() { haveDrawn_ = false; }

}  // namespace engine
