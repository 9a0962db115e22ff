#include "engine/scene/CachedGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"

namespace engine {

CachedGroup* CachedGroup::create() { return createNode<CachedGroup>(); }

CachedGroup::~CachedGroup() = default;

void CachedGroup::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  if (!drawing_) drawing_ = std::make_unique<DrawRecording>(renderer);
  if (!drawn_) drawn_ = std::make_unique<DrawRecording>(renderer);
  drawing_->reset(renderer);
  sortAllChildren();
  visitInDrawOrder(
      children_, [&](Node* child) { child->visit(*drawing_, AffineTransform::identity()); }, [] {});
  Rect content;
  if (!drawing_->bounds(content)) return;

  // As many texels to a unit as the frame has pixels to a unit where the group is drawn, and
  // one more all round, so that filtering at the picture's edge reads transparent texels.
  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  Size frame = renderer.getFramePixelSize();
  Size visible = Director::getInstance().getVisibleSize();
  if (visible.width <= 0 || visible.height <= 0) return;
  float perUnitX = frame.width / visible.width * std::hypot(world.a, world.b);
  float perUnitY = frame.height / visible.height * std::hypot(world.c, world.d);
  if (perUnitX <= 0 || perUnitY <= 0) return;
  int w = static_cast<int>(std::ceil(content.size.width * perUnitX)) + 2;
  int h = static_cast<int>(std::ceil(content.size.height * perUnitY)) + 2;
  if (w > 4096 || h > 4096) return Node::visit(renderer, parentToWorld);
  Vec2 origin{content.getMinX() - 1 / perUnitX, content.getMinY() - 1 / perUnitY};
  Rect area{origin, {static_cast<float>(w) / perUnitX, static_cast<float>(h) / perUnitY}};

  bool sized = picture_ && picture_->getPixelsWide() == w && picture_->getPixelsHigh() == h;
  if (!sized) picture_ = Texture2D::createRenderTarget("cached group", w, h);
  if (!sized || !picture_->hasContent() || !(area == drawnArea_) || !(*drawing_ == *drawn_)) {
    const Color4F clear{0, 0, 0, 0};
    renderer.beginOffscreen(picture_.get(), area, &clear);
    drawing_->replay(renderer);
    renderer.endOffscreen();
    std::swap(drawn_, drawing_);
    drawnArea_ = area;
  }

  const Color4B white{255, 255, 255, 255};
  Quad quad{{world.apply({area.getMinX(), area.getMinY()}), {0, 1}, white},
            {world.apply({area.getMaxX(), area.getMinY()}), {1, 1}, white},
            {world.apply({area.getMinX(), area.getMaxY()}), {0, 0}, white},
            {world.apply({area.getMaxX(), area.getMaxY()}), {1, 0}, white}};
  renderer.drawQuad(picture_.get(), quad);
}

}  // namespace engine
