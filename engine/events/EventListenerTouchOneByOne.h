// A touch listener that sees one touch at a time. The begin handler claims a touch by returning
// true; only then do moved, ended and cancelled follow for it. A swallowing listener keeps a touch
// it claimed from every listener below it.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventListenerTouchOneByOne : public Ref {
 public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getAssociatedNode() const { return node_; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() = default;
  ~EventListenerTouchOneByOne() override;

  bool swallow_ = false;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  std::vector<Touch*> claimed_;
};

}  // namespace engine
