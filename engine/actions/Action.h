// The base of every timed change applied to a node. The action manager steps each running action
// once a frame with the frame's time; an action started during a frame first moves on the next.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // A fresh copy, not started.
  virtual Action* clone() const = 0;
  // The opposite action, not started (null where there is none).
  virtual Action* reverse() const = 0;
  virtual bool isDone() const { return true; }
  // Called once when the action is run on a node; reads the node's start values.
  virtual void startWithTarget(Node* target);
  // Called when the action finishes or is removed.
  virtual void stop();
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;
  ~Action() override;

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;
};

// An action with a fixed duration in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override = 0;
  // Shows the state `elapsed` seconds after the start. Sequences and repeats hand time down this
  // way so that their parts meet exactly at their boundaries; the default is update(elapsed /
  // duration), and update(1) for an action without duration.
  virtual void updateAtTime(double elapsed);

 protected:
  float duration_ = 0;
};

}  // namespace engine
