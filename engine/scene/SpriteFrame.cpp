/*
 * Pairs a texture with a rectangle. All the factories end in createWithTexture(), so none of them
 * yields a frame without a texture, and callers get null instead.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  // The frame holds its own reference, so the texture lives at least as long as the frame.
  frame->texture_ = texture;
  frame->rect_ = rect;
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
  return createWithTexture(Director::getInstance().getTextureCache()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
  Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file);
  // Checked here because the size is read from the texture before createWithTexture() could turn
  // null away.
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return createWithTexture(texture, {0, 0, size.width, size.height});
}

SpriteFrame::~SpriteFrame() = default;

}  // namespace engine
