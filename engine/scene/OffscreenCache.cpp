#include "engine/scene/OffscreenCache.h"

#include <utility>

#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"

namespace engine {

OffscreenCache::OffscreenCache(std::string name) : name_(std::move(name)) {}

OffscreenCache::~OffscreenCache() = default;

Renderer& OffscreenCache::record(Renderer& target) {
  if (!drawing_) drawing_ = std::make_unique<DrawRecording>(target);
  if (!drawn_) drawn_ = std::make_unique<DrawRecording>(target);
  drawing_->reset(target);
  return *drawing_;
}

bool OffscreenCache::bounds(Rect& box) const { return drawing_ && drawing_->bounds(box); }

Texture2D* OffscreenCache::picture(Renderer& target, const Rect& area, int width, int height) {
  if (!drawing_) return nullptr;
  bool sized =
      picture_ && picture_->getPixelsWide() == width && picture_->getPixelsHigh() == height;
  if (!sized) picture_ = Texture2D::createRenderTarget(name_, width, height);
  bool fresh = !sized || !picture_->hasContent() || !(area == drawnArea_);
  if (!fresh && *drawing_ == *drawn_) return picture_.get();
  // Drawing that only adds layers on top of what the picture shows draws just those over it:
  // each layer is blended over what the ones before left, so the picture comes out the same
  // as drawn from the start (a pile that thickens layer by layer costs one layer a step).
  size_t from = !fresh && drawing_->extends(*drawn_) ? drawn_->calls() : 0;
  const Color4F clear{0, 0, 0, 0};
  target.beginOffscreen(picture_.get(), area, from ? nullptr : &clear);
  drawing_->replay(target, from);
  target.endOffscreen();
  std::swap(drawn_, drawing_);
  drawnArea_ = area;
  return picture_.get();
}

}  // namespace engine
