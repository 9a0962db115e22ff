/*
 * Turns the sprite's rectangle into texture coordinates and its content box into four world
 * corners, then hands both to the renderer as one tinted quad. An empty rectangle or texture draws
 * nothing.
 */
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  float tw = static_cast<float>(texture_->getPixelsWide());
  float th = static_cast<float>(texture_->getPixelsHigh());
  if (tw <= 0 || th <= 0) return;
  // A rectangle from x 50 to 150 in a picture 200 wide gives 0.25 and 0.75; flipping swaps the two
  // and leaves the corners where they are.
  float left = rect_.origin.x / tw;
  float right = rect_.getMaxX() / tw;
  float top = rect_.origin.y / th;
  float bottom = rect_.getMaxY() / th;
  if (flippedX_) std::swap(left, right);
  if (flippedY_) std::swap(top, bottom);

  float w = contentSize_.width;
  float h = contentSize_.height;
  Color4B color = premultiplied(color_, displayedOpacity_);
  Quad quad;
  // The corners are the transform applied to (0, 0), (w, 0), (0, h) and (w, h). They use the
  // content size, so resizing the sprite stretches the same part of the picture.
  quad.bl = {{m.tx, m.ty}, {left, bottom}, color};
  quad.br = {{m.a * w + m.tx, m.b * w + m.ty}, {right, bottom}, color};
  quad.tl = {{m.c * h + m.tx, m.d * h + m.ty}, {left, top}, color};
  quad.tr = {{m.a * w + m.c * h + m.tx, m.b * w + m.d * h + m.ty}, {right, top}, color};
  renderer.drawQuad(texture_.get(), quad);
}

}  // namespace engine
