/*
 * Keeps a retained list of touch listeners and routes each touch phase through them. A Began touch
 * is offered in order until a listener claims and swallows it or the event is stopped; later
 * phases go only to listeners holding a claim. Each dispatch walks its own retained snapshot, so
 * handlers may add or remove listeners freely: removal just clears registered_, and the entry is
 * swept out when the outermost dispatch ends. A listener added during a dispatch first hears the
 * next one.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <map>

#include "engine/scene/DrawOrder.h"

namespace engine {
namespace {

// Gives back the reference taken when the touch was claimed. That may be the last one, so a caller
// that still needs the touch must hold its own, as dispatchTouch() does with keepTouch.
void releaseClaim(Touch* touch, std::vector<Touch*>& claimed) {
  auto it = std::find(claimed.begin(), claimed.end(), touch);
  if (it == claimed.end()) return;
  claimed.erase(it);
  touch->release();
}

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
  // A listener that is still registered is left as it is; to bind it to another node, remove it
  // first. The node is held as a bare pointer, so its listeners must be removed before it is
  // destroyed.
  if (!listener || !node || listener->registered_) return;
  listener->retain();
  listener->registered_ = true;
  listener->node_ = node;
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener,
                                                        int priority) {
  if (!listener || listener->registered_) return;
  listener->retain();
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
  if (!listener || !listener->registered_) return;
  listener->registered_ = false;
  listener->node_ = nullptr;
  // A listener removed while it holds a claim hears neither ended nor cancelled for that touch
  // unless it is registered again.
  if (!dispatching_) collectGarbage();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  for (EventListenerTouchOneByOne* l : listeners_) {
    if (l->registered_ && l->node_ == node) {
      l->registered_ = false;
      l->node_ = nullptr;
    }
  }
  if (!dispatching_) collectGarbage();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListenerTouchOneByOne* l : listeners_) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
  if (!dispatching_) collectGarbage();
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](auto* l) { return l->registered_; }));
}

void EventDispatcher::collectGarbage() {
  std::vector<EventListenerTouchOneByOne*> dead;
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](EventListenerTouchOneByOne* l) {
                                    if (!l->registered_) dead.push_back(l);
                                    return !l->registered_;
                                  }),
                   listeners_.end());
  // Released only after the list is whole again: a release may destroy the listener and what its
  // handlers captured, and that could call back into this dispatcher.
  for (auto* l : dead) l->release();
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::orderedListeners(Node* root) const {
  // Later numbers are drawn on top.
  std::map<const Node*, int> order;
  int next = 0;
  forEachInDrawOrder(root, DrawOrderScope::Visible, [&](const Node* n) { order[n] = next++; });

  struct Ranked {
    EventListenerTouchOneByOne* listener;
    bool sceneGraph;
    int rank;
    size_t arrival;
  };
  std::vector<Ranked> ranked;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    EventListenerTouchOneByOne* l = listeners_[i];
    if (!l->registered_) continue;
    if (l->node_) {
      auto it = order.find(l->node_);
      // Claimed touches still reach a listener whose node has left the stage meanwhile.
      int rank = it == order.end() ? -1 : it->second;
      ranked.push_back({l, true, rank, i});
    } else {
      ranked.push_back({l, false, l->fixedPriority_, i});
    }
  }
  // With nodes drawn A, B, C and fixed priorities 3 and -5, the order is C, B, A, -5, 3. Listeners
  // that tie, such as two on one node, keep their order in the list.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.sceneGraph != b.sceneGraph) return a.sceneGraph;
    if (a.sceneGraph) return a.rank > b.rank;
    return a.rank < b.rank;
  });
  std::vector<EventListenerTouchOneByOne*> out;
  for (const Ranked& r : ranked) out.push_back(r.listener);
  return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch, Node* root) {
  // A count, not a flag: a handler may start another dispatch, for instance through
  // cancelAllTouches(), and only the outermost may sweep the list.
  ++dispatching_;
  RefPtr<Touch> keepTouch(touch);
  std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
  for (auto* l : orderedListeners(root)) listeners.emplace_back(l);

  for (auto& ref : listeners) {
    EventListenerTouchOneByOne* l = ref.get();
    if (!l->registered_) continue;
    Event event;
    if (phase == TouchPhase::Began) {
      if (!l->enabled_ || !l->onTouchBegan) continue;
      Node* node = l->node_;
      if (node && (!node->isRunning() || !node->isVisibleInTree())) continue;
      if (!l->onTouchBegan(touch, &event)) {
        // Refusing the touch but stopping the event ends the offer without a claim from this
        // listener.
        if (event.isStopped()) break;
        continue;
      }
      touch->retain();
      l->claimed_.push_back(touch);
      if (l->swallow_ || event.isStopped()) break;
      continue;
    }
    // Only the claim matters from here on: a listener disabled or hidden in mid-touch still gets
    // its moves and its end.
    bool claimed = std::find(l->claimed_.begin(), l->claimed_.end(), touch) != l->claimed_.end();
    if (!claimed) continue;
    if (phase == TouchPhase::Moved) {
      if (l->onTouchMoved) l->onTouchMoved(touch, &event);
    } else {
      // The claim goes before the handler runs, so a handler that cancels all touches does not get
      // this one a second time.
      releaseClaim(touch, l->claimed_);
      auto& handler = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
      if (handler) handler(touch, &event);
    }
    if (l->swallow_ || event.isStopped()) break;
  }
  --dispatching_;
  if (!dispatching_) collectGarbage();
}

void EventDispatcher::cancelAllTouches(Node* root) {
  // Gathered before any dispatch, since dispatching edits the claim lists. A touch claimed by two
  // listeners is listed once, and its single dispatch can reach both; the references keep it alive
  // as claims are dropped.
  std::vector<RefPtr<Touch>> touches;
  for (auto* l : listeners_)
    for (Touch* t : l->claimed_)
      if (std::find(touches.begin(), touches.end(), t) == touches.end()) touches.emplace_back(t);
  for (auto& t : touches) dispatchTouch(TouchPhase::Cancelled, t.get(), root);
}

}  // namespace engine
