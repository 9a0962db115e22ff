// Offers each touch to the touch listeners: those bound to nodes in reverse draw order of the
// running scene (topmost first, only nodes on stage and visible with all their ancestors), then
// those with a fixed priority. Listeners die with their node.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
  // Lower priority values are offered touches first, after all scene-graph listeners.
  void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
  void removeEventListener(EventListenerTouchOneByOne* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeAllEventListeners();
  size_t listenerCount() const;

  // `root` is the scene whose draw order decides who is on top.
  void dispatchTouch(TouchPhase phase, Touch* touch, Node* root);
  // Cancels every claimed touch (handlers hear "cancelled").
  void cancelAllTouches(Node* root);

 private:
  std::vector<EventListenerTouchOneByOne*> orderedListeners(Node* root) const;
  void collectGarbage();

  std::vector<EventListenerTouchOneByOne*> listeners_;  // retained
  int dispatching_ = 0;
};

}  // namespace engine
