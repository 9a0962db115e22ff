/*
 * Draws the uncovered part of the sprite's picture as one textured quad, mapping the content
 * rectangle through the node's transform and the pixel rectangle to texture coordinates. The
 * sprite supplies texture, flips and tint, the timer its displayed opacity.
 */
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
  Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
  if (!texture || !sprite_->isVisible()) return;
  Rect shown = getVisibleRect();
  if (shown.size.width <= 0 || shown.size.height <= 0) return;
  Rect pixels = getVisibleTextureRect();
  float tw = static_cast<float>(texture->getPixelsWide());
  float th = static_cast<float>(texture->getPixelsHigh());
  float left = pixels.getMinX() / tw, right = pixels.getMaxX() / tw;
  float top = pixels.getMinY() / th, bottom = pixels.getMaxY() / th;
  // The pixel rectangle already selects the flipped part but runs left to right; swapping the ends
  // mirrors it, for example 0.75..1 becomes 1..0.75.
  if (sprite_->isFlippedX()) std::swap(left, right);
  if (sprite_->isFlippedY()) std::swap(top, bottom);
  Color4B color = premultiplied(sprite_->getColor(), displayedOpacity_);
  Quad quad{{m.apply({shown.getMinX(), shown.getMinY()}), {left, bottom}, color},
            {m.apply({shown.getMaxX(), shown.getMinY()}), {right, bottom}, color},
            {m.apply({shown.getMinX(), shown.getMaxY()}), {left, top}, color},
            {m.apply({shown.getMaxX(), shown.getMaxY()}), {right, top}, color}};
  renderer.drawQuad(texture, quad);
}

}  // namespace engine
