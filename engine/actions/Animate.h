// Plays a frame animation on a sprite: frame k shows from k × delay seconds on. At the end the
// sprite shows the last frame, or the picture it had at the start when the animation restores
// its original frame. On a node that is not a sprite it only takes its time.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/Ref.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
 public:
  // Null for a null animation or one without frames. The animation is copied.
  static Animate* create(Animation* animation);
  Animate* clone() const override;
  // The frames in reverse order.
  Animate* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void updateAtTime(double elapsed) override;

  Animation* getAnimation() const { return animation_.get(); }

 private:
  Animate() = default;
  void show(SpriteFrame* frame, long index);

  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;
  RefPtr<SpriteFrame> originalFrame_;
  long shown_ = -1;  // the frame unit on show, -1 before the first, -2 once restored
};

}  // namespace engine
