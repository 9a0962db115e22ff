// Runs the actions of every node. Removals while actions are being stepped are deferred, and a
// node is kept alive for as long as one of its actions is being stepped, so an action may remove
// its own node.
//
// Actions count frames on the scheduler's clock, as timers do: an action started during a frame's
// update (from a timer or another action) gets dt 0 if it is stepped in that frame and moves from
// the next frame on; one started between frames (set-up, a touch) moves with the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;
class Scheduler;

class ActionManager {
 public:
  explicit ActionManager(const Scheduler& clock) : clock_(clock) {}
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target now; a paused target's actions wait until it resumes.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  // Steps every running action by dt; runs after the scheduler's update of the same frame.
  void update(float dt);

 private:
  struct Entry {
    Action* action = nullptr;  // retained
    Node* target = nullptr;
    uint64_t startTick = 0;
    bool removed = false;
  };

  uint64_t currentTick() const;
  bool isPaused(const Node* target) const;
  void markRemoved(Entry& entry);
  void collectGarbage();

  const Scheduler& clock_;
  std::vector<Entry> entries_;
  std::unordered_set<const Node*> pausedTargets_;
  int updating_ = 0;
};

}  // namespace engine
