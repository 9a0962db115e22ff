/*
 * Keeps three things in step: the texture, the rectangle of it that is shown, and the file name
 * reported for it. Every way of changing the picture ends in setTextureRect(), which also makes
 * the content size follow the rectangle. Files are looked up in the director's texture cache, and
 * a null texture leads to an empty rectangle instead of an error.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  auto* sprite = new Sprite();
  sprite->initWithFile(file);
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  auto* sprite = new Sprite();
  // Set before the texture is known, so that a sprite whose picture is missing still reports the
  // file it was asked for.
  sprite->fileName_ = file;
  sprite->initWithTexture(Director::getInstance().getTextureCache()->addImage(file), rect);
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  auto* sprite = new Sprite();
  Size size = texture ? texture->getContentSize() : Size{};
  sprite->initWithTexture(texture, {0, 0, size.width, size.height});
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* sprite = new Sprite();
  if (frame)
    sprite->initWithTexture(frame->getTexture(), frame->getRect());
  else
    sprite->init();
  sprite->autorelease();
  return sprite;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
  fileName_ = file;
  Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file);
  Size size = texture ? texture->getContentSize() : Size{};
  return initWithTexture(texture, {0, 0, size.width, size.height});
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!Node::init()) return false;
  texture_ = texture;
  // A null texture leaves the name alone, which keeps the one initWithFile() or create() has just
  // stored.
  if (texture) fileName_ = texture->getName();
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(const std::string& file) {
  fileName_ = file;
  Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file);
  texture_ = texture;
  Size size = texture ? texture->getContentSize() : Size{};
  setTextureRect({0, 0, size.width, size.height});
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  // With no file name given, the texture's own name is the only source, so null clears it.
  fileName_ = texture ? texture->getName() : std::string();
  Size size = texture ? texture->getContentSize() : Size{};
  setTextureRect({0, 0, size.width, size.height});
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null leaves the current picture in place; it does not empty the sprite.
  if (!frame) return;
  texture_ = frame->getTexture();
  fileName_ = texture_ ? texture_->getName() : std::string();
  setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
  // Makes a new frame on each call, and gives null when the sprite has no texture.
  return SpriteFrame::createWithTexture(texture_.get(), rect_);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Compares the texture by identity and the rectangle by value, so a different frame object with
  // the same contents also counts as displayed.
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

}  // namespace engine
