/*
 * Turns elapsed time into a picture on a sprite. Starting keeps the sprite's current frame, and
 * both update forms meet in updateAtTime, which picks a frame for show to set. Units count on
 * across loops, so shown_ can tell a frame from the same frame a loop earlier. The action plays
 * its own copy of the animation, so later changes to the caller's do not reach it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  if (!animation || animation->getFrames().empty()) return nullptr;
  auto* animate = new Animate();
  animate->animation_ = animation->clone();
  animate->initWithDuration(animation->getDuration());
  animate->autorelease();
  return animate;
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
  const RefArray<SpriteFrame>& frames = animation_->getFrames();
  std::vector<SpriteFrame*> reversed(frames.begin(), frames.end());
  std::reverse(reversed.begin(), reversed.end());
  Animation* animation = Animation::createWithSpriteFrames(reversed, animation_->getDelayPerUnit(),
                                                           animation_->getLoops());
  // createWithSpriteFrames takes no restore flag, so it is carried over here.
  animation->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(animation);
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  // Held by reference, so it outlives its replacement on the sprite.
  originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
  shown_ = -1;
}

void Animate::update(float t) { updateAtTime(static_cast<double>(t) * duration_); }

void Animate::updateAtTime(double elapsed) {
  if (!sprite_ || !target_) return;
  const RefArray<SpriteFrame>& frames = animation_->getFrames();
  long count = static_cast<long>(frames.size());
  long units = count * animation_->getLoops();
  if (elapsed + kActionTimeEpsilon >= duration_) {
    if (animation_->getRestoreOriginalFrame() && originalFrame_)
      show(originalFrame_.get(), -2);
    else if (units > 0)
      show(frames[static_cast<size_t>(count - 1)], units - 1);
    return;
  }
  double delay = animation_->getDelayPerUnit();
  // With 3 frames of 0.25 s, 1.0 s gives unit 4, index 1 in the second loop; the epsilon makes a
  // time a rounding error short of a boundary count as there.
  long unit = static_cast<long>(std::floor((elapsed + kActionTimeEpsilon) / delay));
  if (unit < 0) unit = 0;
  show(frames[static_cast<size_t>(unit % count)], unit);
}

void Animate::show(SpriteFrame* frame, long index) {
  if (index == shown_) return;
  shown_ = index;
  sprite_->setSpriteFrame(frame);
}

}  // namespace engine
