// Runs the actions of every node. Removals while actions are being stepped are deferred, and a
// node is kept alive for as long as one of its actions is being stepped, so an action may remove
// its own node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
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

  // Steps every running action by dt; `tick` is the scheduler's frame count for this frame.
  void update(float dt, uint64_t tick);
  // The tick that newly added actions are stamped with.
  void setCurrentTick(uint64_t tick) { tick_ = tick; }

 private:
  struct Entry {
    Action* action = nullptr;  // retained
    Node* target = nullptr;
    uint64_t startTick = 0;
    bool removed = false;
  };

  bool isPaused(const Node* target) const;
  void markRemoved(Entry& entry);
  void collectGarbage();

  std::vector<Entry> entries_;
  std::unordered_set<const Node*> pausedTargets_;
  uint64_t tick_ = 0;
  int updating_ = 0;
};

}  // namespace engine
