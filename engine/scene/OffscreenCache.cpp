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
  if (!sized || !picture_->hasContent() || !(area == drawnArea_) || !(*drawing_ == *drawn_)) {
    const Color4F clear{0, 0, 0, 0};
    target.beginOffscreen(picture_.get(), area, &clear);
    drawing_->replay(target);
    target.endOffscreen();
    std::swap(drawn_, drawing_);
    drawnArea_ = area;
  }
  return picture_.get();
}

}  // namespace engine
