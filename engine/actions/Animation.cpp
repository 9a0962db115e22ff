/*
 * Builds and copies a frame list with its timing; frames are added one by one through
 * addSpriteFrame, which drops nulls.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create() {
  auto* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
  Animation* animation = create();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->delayPerUnit_ = delayPerUnit;
  animation->loops_ = loops;
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.pushBack(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
  SpriteFrame* frame = SpriteFrame::create(file);
  // A null from a failed load is dropped there, so the list stays as it was.
  addSpriteFrame(frame);
  return frame != nullptr;
}

float Animation::getDuration() const {
  // Multiplied in double and rounded once: 4 frames of 0.25 s for 2 loops give 2 s, and no frames
  // or no loops give 0.
  return static_cast<float>(static_cast<double>(delayPerUnit_) * frames_.size() * loops_);
}

Animation* Animation::clone() const {
  Animation* copy = create();
  copy->frames_ = frames_;
  copy->delayPerUnit_ = delayPerUnit_;
  copy->loops_ = loops_;
  copy->restoreOriginalFrame_ = restoreOriginalFrame_;
  return copy;
}

}  // namespace engine
