#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// The background fills the visible area; with clipping on, that same area (turned and scaled
// with the view) is the stencil the children are drawn through.
void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  AffineTransform m = parentToWorld.concat(getNodeToParentTransform());
  float w = contentSize_.width;
  float h = contentSize_.height;
  auto area = [&](Color4B color) {
    return Quad{{m.apply({0, 0}), {0, 1}, color},
                {m.apply({w, 0}), {1, 1}, color},
                {m.apply({0, h}), {0, 0}, color},
                {m.apply({w, h}), {1, 0}, color}};
  };
  if (backGroundColorType_ == BackGroundColorType::SOLID) {
    auto opacity = static_cast<uint8_t>((backGroundColorOpacity_ * displayedOpacity_ + 127) / 255);
    if (opacity > 0) renderer.drawQuad(nullptr, area(premultiplied(backGroundColor_, opacity)));
  }
  if (!clippingEnabled_) return Widget::visit(renderer, parentToWorld);
  renderer.pushClip(false);
  renderer.drawQuad(nullptr, area({255, 255, 255, 255}));
  renderer.beginClipContent();
  Widget::visit(renderer, parentToWorld);
  renderer.popClip();
}

}  // namespace engine::ui
