/*
 * Works out which part of a sprite's picture a percentage uncovers, first as fractions of the
 * content and then as a rectangle in content space and another in picture pixels. Both rectangles
 * come from the same fractions, so they describe the same part. The setters clamp their input, and
 * the fractions rely on that.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {
namespace {

Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

// Slides [min, max] back inside [0, 1] without changing its length.
void keepInside(float& min, float& max) {
  // Moves [-0.3, 0.4] to [0, 0.7]. The length is at most 1, so the second shift cannot undo the
  // first.
  if (min < 0) {
    max -= min;
    min = 0;
  }
  if (max > 1) {
    min -= max - 1;
    max = 1;
  }
}

}  // namespace

ProgressTimer::ProgressTimer() { anchor_ = {0.5f, 0.5f}; }

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (!sprite) return nullptr;
  auto* timer = new ProgressTimer();
  timer->initWithSprite(sprite);
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setSprite(sprite);
  return true;
}

std::string ProgressTimer::getPictureFile() const {
  return sprite_ ? sprite_->getPictureFile() : std::string();
}

// The content size is copied at this moment; if the sprite's size changes later, the sprite has to
// be set again for the timer to follow.
void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { barChangeRate_ = clamp01(rate); }

// At 25 percent with midpoint (0,0) and rate (0,1), the halves are 0.5 and 0.125; the raw range
// (-0.5,-0.125) to (0.5,0.125) slides to (0,0) to (1,0.25), the bottom quarter.
void ProgressTimer::visibleFractions(Vec2& min, Vec2& max) const {
  float alpha = percentage_ / 100;
  // Half the shown length on each axis: all of it where the rate is 0, alpha where it is 1.
  Vec2 half{(1 - barChangeRate_.x + alpha * barChangeRate_.x) / 2,
            (1 - barChangeRate_.y + alpha * barChangeRate_.y) / 2};
  min = midpoint_ - half;
  max = midpoint_ + half;
  keepInside(min.x, max.x);
  keepInside(min.y, max.y);
}

Rect ProgressTimer::getVisibleRect() const {
  Vec2 min, max;
  visibleFractions(min, max);
  float w = contentSize_.width;
  float h = contentSize_.height;
  return {min.x * w, min.y * h, (max.x - min.x) * w, (max.y - min.y) * h};
}

Rect ProgressTimer::getVisibleTextureRect() const {
  if (!sprite_) return {};
  Vec2 min, max;
  visibleFractions(min, max);
  // Content x runs with the picture's x, content y against it (pictures are stored top first);
  // a flip turns an axis round.
  float left = sprite_->isFlippedX() ? 1 - max.x : min.x;
  float right = sprite_->isFlippedX() ? 1 - min.x : max.x;
  // For the bottom quarter, y 0 to 0.25, an upright picture gives 0.75 to 1 from its top; one
  // flipped vertically gives 0 to 0.25.
  float top = sprite_->isFlippedY() ? min.y : 1 - max.y;
  float bottom = sprite_->isFlippedY() ? max.y : 1 - min.y;
  const Rect& r = sprite_->getTextureRect();
  return {r.origin.x + left * r.size.width, r.origin.y + top * r.size.height,
          (right - left) * r.size.width, (bottom - top) * r.size.height};
}

void ProgressTimer::setColor(Color3B color) {
  Node::setColor(color);
  // Drawing takes the tint from the sprite, so it has to be passed on.
  if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_) sprite_->setOpacity(opacity);
}

}  // namespace engine
