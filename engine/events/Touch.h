// One finger (or the mouse) on the screen, in design units with the origin bottom-left.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
 public:
  explicit Touch(int id, Vec2 location)
      : id_(id), start_(location), prev_(location), now_(location) {}
  int getId() const { return id_; }
  Vec2 getLocation() const { return now_; }
  Vec2 getPreviousLocation() const { return prev_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return now_ - prev_; }
  void moveTo(Vec2 location) {
    prev_ = now_;
    now_ = location;
  }

 private:
  int id_;
  Vec2 start_;
  Vec2 prev_;
  Vec2 now_;
};

// Handed to touch handlers along with the touch.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

}  // namespace engine
