/*
 * Keeps a list of running actions and steps them once per update. Removal has two phases:
 * markRemoved flags and stops an entry, and collectGarbage later erases it and drops the
 * reference. While updating_ is above zero erasing waits, so loops by index stay valid even when a
 * step adds or removes actions. Pausing is kept per target, apart from the entries.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

uint64_t ActionManager::currentTick() const { return clock_.currentTick(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // An action already running is ignored, but one flagged as removed may be added again before its
  // old entry is erased.
  for (const Entry& e : entries_)
    if (e.action == action && !e.removed) return;
  // Passing false does not resume a target that is already paused.
  if (paused) pausedTargets_.insert(target);
  // This reference belongs to the entry and is given back in collectGarbage; the target itself is
  // not retained.
  action->retain();
  entries_.push_back({action, target, currentTick(), false});
  action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
  if (entry.removed) return;
  // Set before stop(), so a removal of the same entry from inside stop() returns at once.
  entry.removed = true;
  // Stop before release: a sequence's stop may still read its target.
  entry.action->stop();
  if (!updating_) collectGarbage();
}

void ActionManager::removeAction(Action* action) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].action == action && !entries_[i].removed) return markRemoved(entries_[i]);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.removed && e.target == target && e.action->getTag() == tag) return markRemoved(e);
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  // Holds back the erasing in markRemoved, which would shift entries under this loop.
  ++updating_;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].target == target) markRemoved(entries_[i]);
  --updating_;
  pausedTargets_.erase(target);
  if (!updating_) collectGarbage();
}

void ActionManager::removeAllActions() {
  ++updating_;
  for (size_t i = 0; i < entries_.size(); ++i) markRemoved(entries_[i]);
  --updating_;
  pausedTargets_.clear();
  if (!updating_) collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_)
    if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.removed && e.target == target;
  }));
}

bool ActionManager::isPaused(const Node* target) const { return pausedTargets_.count(target) != 0; }

void ActionManager::pauseTarget(const Node* target) { pausedTargets_.insert(target); }

void ActionManager::resumeTarget(const Node* target) {
  // A target that was not paused keeps its start ticks and so loses no frame time.
  if (pausedTargets_.erase(target) == 0) return;
  for (Entry& e : entries_)
    if (e.target == target) e.startTick = currentTick();
}

void ActionManager::update(float dt) {
  uint64_t tick = currentTick();
  ++updating_;
  // Reads the size anew each time, so actions added during the pass are visited too; indexes are
  // used because adding may move the entries.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed || isPaused(entries_[i].target)) continue;
    // The action may remove itself, its node or others; keep both alive through the step.
    RefPtr<Action> action(entries_[i].action);
    RefPtr<Node> target(entries_[i].target);
    // An action started or resumed in this tick gets 0 s, which still fires an instant action.
    action->step(entries_[i].startTick == tick ? 0.0f : dt);
    // Checks the flag again because the step may have removed its own action.
    if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
  }
  --updating_;
  collectGarbage();
}

void ActionManager::collectGarbage() {
  // References are dropped only after the erase, so a destructor that calls back into the manager
  // finds the list complete.
  std::vector<Action*> released;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) {
                                  if (e.removed) released.push_back(e.action);
                                  return e.removed;
                                }),
                 entries_.end());
  for (Action* a : released) a->release();
}

}  // namespace engine
