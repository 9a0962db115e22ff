#include "engine/scene/CachedGroup.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"

namespace engine {
namespace {

// A group bigger than this on either side is drawn as plain children: a picture that size would
// cost more memory than its layers save in drawing, and may be more than the GPU can hold.
constexpr int kLargestPicture = 4096;

}  // namespace

CachedGroup* CachedGroup::create() { return createNode<CachedGroup>(); }

void CachedGroup::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  Renderer& recording = picture_.record(renderer);
  sortAllChildren();
  visitInDrawOrder(
      children_, [&](Node* child) { child->visit(recording, AffineTransform::identity()); }, [] {});
  Rect content;
  if (!picture_.bounds(content)) return;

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
  if (w > kLargestPicture || h > kLargestPicture) return Node::visit(renderer, parentToWorld);
  Vec2 origin{content.getMinX() - 1 / perUnitX, content.getMinY() - 1 / perUnitY};
  Rect area{origin, {static_cast<float>(w) / perUnitX, static_cast<float>(h) / perUnitY}};

  Texture2D* picture = picture_.picture(renderer, area, w, h);

  const Color4B white{255, 255, 255, 255};
  Quad quad{{world.apply({area.getMinX(), area.getMinY()}), {0, 1}, white},
            {world.apply({area.getMaxX(), area.getMinY()}), {1, 1}, white},
            {world.apply({area.getMinX(), area.getMaxY()}), {0, 0}, white},
            {world.apply({area.getMaxX(), area.getMaxY()}), {1, 0}, white}};
  renderer.drawQuad(picture, quad);
}

}  // namespace engine
