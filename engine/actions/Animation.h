// The frames of a frame animation: pictures shown one after the other, each for the same time,
// a number of loops, and whether the sprite goes back to the picture it had when it ends.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create();
  // Null frames are left out.
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  // The whole picture of a file; false (and no frame) when the picture is missing.
  bool addSpriteFrameWithFile(const std::string& file);
  const RefArray<SpriteFrame>& getFrames() const { return frames_; }

  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  // Frames × delay × loops, in seconds.
  float getDuration() const;

  Animation* clone() const;

 private:
  Animation() = default;

  RefArray<SpriteFrame> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
