// Timers keyed by (target, key): once after a delay, every interval with a repeat count, every
// frame. Time only runs for a target while it is not paused (a node pauses while it is off stage).
//
// Timing is exact to the frame: a timer scheduled at the current frame's time T fires on the first
// frame whose time is at or after T + delay (T + interval when there is no delay). Scheduling a key
// that is already scheduled for the target only updates its interval; a one-shot timer that
// reschedules itself from its own callback is therefore dropped when it finishes.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

inline constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `func` repeat + 1 times (for ever with REPEAT_FOREVER): first `delay` seconds after now
  // (or one interval after now when delay is 0), then every `interval` seconds. An interval of 0
  // fires every frame.
  void schedule(SchedulerFunc func, const void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  void scheduleOnce(SchedulerFunc func, const void* target, float delay, bool paused,
                    const std::string& key) {
    schedule(std::move(func), target, 0, 0, delay, paused, key);
  }
  // The per-frame update of a target; lower priority runs first, ties in order of scheduling.
  void scheduleUpdate(SchedulerFunc func, const void* target, int priority, bool paused);

  void unschedule(const std::string& key, const void* target);
  void unscheduleUpdate(const void* target);
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Advances every running timer by dt and fires those that are due.
  void update(float dt);
  // Frames counted by update(); what was scheduled during frame N starts counting at frame N+1.
  uint64_t currentTick() const { return tick_; }
  // Runs `func` on the main thread at the start of the next update (used for events raised
  // elsewhere, such as worker threads handing results over).
  void performInNextFrame(std::function<void()> func);

 private:
  struct Timer;
  struct UpdateEntry;
  struct TargetEntry;

  TargetEntry* findTarget(const void* target) const;
  TargetEntry& targetFor(const void* target, bool paused);
  void collectGarbage();

  std::vector<std::unique_ptr<TargetEntry>> targets_;  // in order of first use
  std::unordered_map<const void*, TargetEntry*> targetIndex_;
  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  std::vector<std::function<void()>> pendingFunctions_;
  uint64_t tick_ = 0;
  bool updating_ = false;
  bool garbage_ = false;  // something was cancelled since the last clean-up
};

}  // namespace engine
