/*
 * Keeps timers and per-frame updates for each target and fires them from update(). Each call
 * advances tick_, runs the functions handed in by performInNextFrame, then the updates in priority
 * order, then the timers target by target. Cancelling only marks an entry; collectGarbage removes
 * it, at once outside update() and otherwise at its end, because the loops there work with indices
 * and raw pointers into these lists. A startTick equal to tick_ keeps an entry out of the current
 * frame.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
// Accumulated float frame times may land a hair below an exact boundary.
constexpr double kTimeEpsilon = 1e-6;
// Guards only pendingFunctions_, the one list that other threads may add to. It is shared by all
// schedulers in the process.
std::mutex pendingMutex;
}  // namespace

// elapsed counts towards the delay while useDelay is set, and towards the next interval
// afterwards.
struct Scheduler::Timer {
  std::string key;
  SchedulerFunc func;
  double interval = 0;
  double delay = 0;
  bool useDelay = false;
  unsigned repeat = 0;
  unsigned timesExecuted = 0;
  double elapsed = 0;
  uint64_t startTick = 0;
  bool cancelled = false;
};

struct Scheduler::UpdateEntry {
  const void* target = nullptr;
  SchedulerFunc func;
  int priority = 0;
  uint64_t startTick = 0;
  bool cancelled = false;
};

// Also made for a target that has only a per-frame update, since the paused flag lives here;
// timers is empty then.
struct Scheduler::TargetEntry {
  const void* target = nullptr;
  bool paused = false;
  std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
  auto it = targetIndex_.find(target);
  return it == targetIndex_.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::targetFor(const void* target, bool paused) {
  // For a known target the `paused` argument is ignored: its current state stays.
  if (TargetEntry* t = findTarget(target)) return *t;
  auto entry = std::make_unique<TargetEntry>();
  entry->target = target;
  entry->paused = paused;
  targetIndex_[target] = entry.get();
  targets_.push_back(std::move(entry));
  return *targets_.back();
}

void Scheduler::schedule(SchedulerFunc func, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  TargetEntry& entry = targetFor(target, paused);
  for (auto& timer : entry.timers) {
    // A cancelled timer waiting for removal does not count, so a callback can unschedule its key
    // and schedule it afresh. For a live one the new function, delay and repeat count are
    // discarded.
    if (!timer->cancelled && timer->key == key) {
      timer->interval = interval;
      return;
    }
  }
  auto timer = std::make_unique<Timer>();
  timer->key = key;
  timer->func = std::move(func);
  timer->interval = interval;
  timer->delay = delay;
  timer->useDelay = delay > 0;
  timer->repeat = repeat;
  timer->startTick = tick_;
  entry.timers.push_back(std::move(timer));
}

void Scheduler::scheduleUpdate(SchedulerFunc func, const void* target, int priority, bool paused) {
  for (auto& u : updates_) {
    if (!u->cancelled && u->target == target) return;
  }
  targetFor(target, paused);
  auto entry = std::make_unique<UpdateEntry>();
  entry->target = target;
  entry->func = std::move(func);
  entry->priority = priority;
  entry->startTick = tick_;
  // Inserts after entries of equal priority, which keeps the list sorted: with priorities 0, 0, 5,
  // a new 0 goes in third place.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                              [](int p, const auto& e) { return p < e->priority; });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (TargetEntry* entry = findTarget(target)) {
    for (auto& timer : entry->timers) {
      if (timer->key == key && !timer->cancelled) {
        timer->cancelled = true;
        garbage_ = true;
      }
    }
  }
  if (!updating_) collectGarbage();
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& u : updates_) {
    if (u->target == target && !u->cancelled) {
      u->cancelled = true;
      garbage_ = true;
    }
  }
  if (!updating_) collectGarbage();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  if (TargetEntry* entry = findTarget(target)) {
    for (auto& timer : entry->timers) timer->cancelled = true;
    garbage_ = true;
  }
  // Also does the clean-up for the timers marked above, so garbage_ has to be set before this
  // call.
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
  for (auto& entry : targets_)
    for (auto& timer : entry->timers) timer->cancelled = true;
  for (auto& u : updates_) u->cancelled = true;
  garbage_ = true;
  if (!updating_) collectGarbage();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  if (TargetEntry* entry = findTarget(target)) {
    for (const auto& timer : entry->timers)
      if (!timer->cancelled && timer->key == key) return true;
  }
  return false;
}

void Scheduler::pauseTarget(const void* target) {
  // A target with nothing scheduled has nothing to pause; what it schedules while off stage
  // arrives paused.
  if (TargetEntry* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  TargetEntry* entry = findTarget(target);
  // A target that is already running is left alone; otherwise a needless resume would cost its
  // timers a frame.
  if (!entry || !entry->paused) return;
  entry->paused = false;
  // The time before resuming belongs to no one: the timers count again from this frame on.
  for (auto& timer : entry->timers) timer->startTick = tick_;
  for (auto& u : updates_)
    if (u->target == target) u->startTick = tick_;
}

bool Scheduler::isTargetPaused(const void* target) const {
  TargetEntry* entry = findTarget(target);
  return entry && entry->paused;
}

void Scheduler::performInNextFrame(std::function<void()> func) {
  std::lock_guard<std::mutex> lock(pendingMutex);
  pendingFunctions_.push_back(std::move(func));
}

void Scheduler::update(float dt) {
  ++tick_;
  updating_ = true;

  std::vector<std::function<void()>> pending;
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    // Taken out under the lock but run without it, so a function may call performInNextFrame again
    // without deadlock. What it adds waits for the next update.
    pending.swap(pendingFunctions_);
  }
  for (auto& f : pending) f();

  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry* u = updates_[i].get();
    if (u->cancelled || u->startTick == tick_ || isTargetPaused(u->target)) continue;
    SchedulerFunc func = u->func;  // the callback may unschedule itself
    func(dt);
  }

  for (size_t ti = 0; ti < targets_.size(); ++ti) {
    if (targets_[ti]->paused) continue;
    for (size_t i = 0; i < targets_[ti]->timers.size(); ++i) {
      Timer* timer = targets_[ti]->timers[i].get();
      if (timer->cancelled || timer->startTick == tick_) continue;
      timer->elapsed += dt;
      if (timer->useDelay) {
        if (timer->elapsed + kTimeEpsilon < timer->delay) continue;
        // Time beyond the delay counts towards the first interval. With delay 1, interval 0.5 and
        // 1.6 elapsed, 0.6 is left: the timer fires for the delay, then once more below, and keeps
        // 0.1.
        timer->elapsed -= timer->delay;
        timer->useDelay = false;
        SchedulerFunc func = timer->func;
        func(static_cast<float>(timer->delay));
        if (timer->cancelled) continue;
        // repeat counts the runs after the first: with repeat 2 the counter reaches 3 on the third
        // run, which ends the timer.
        if (timer->repeat != REPEAT_FOREVER && ++timer->timesExecuted > timer->repeat) {
          timer->cancelled = true;
          garbage_ = true;
          continue;
        }
        if (timer->repeat == REPEAT_FOREVER) ++timer->timesExecuted;
      }
      // Without an interval the whole elapsed time serves as one, so the loop fires once and
      // passes on the time since the last firing.
      double interval = timer->interval > 0 ? timer->interval : timer->elapsed;
      // Catches up after a long frame: with interval 0.1 and 0.25 elapsed, it fires twice with 0.1
      // each and carries 0.05 over.
      while (!timer->cancelled && timer->elapsed + kTimeEpsilon >= interval) {
        SchedulerFunc func = timer->func;
        func(static_cast<float>(interval));
        timer->elapsed -= interval;
        if (timer->cancelled) break;
        if (timer->repeat != REPEAT_FOREVER && ++timer->timesExecuted > timer->repeat) {
          timer->cancelled = true;
          garbage_ = true;
          break;
        }
        if (timer->elapsed <= kTimeEpsilon || timer->interval <= 0) {
          // The tolerance can let a timer fire a hair early, which leaves elapsed slightly
          // negative; that is rounded up to zero.
          timer->elapsed = std::max(0.0, timer->elapsed);
          break;
        }
        // A callback that paused its own target gets no further catch-up runs; the time left stays
        // in elapsed.
        if (targets_[ti]->paused) break;
      }
    }
  }

  updating_ = false;
  collectGarbage();
}

void Scheduler::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  // Targets with a live update must keep their entry even without timers, or their paused state
  // would be lost.
  std::unordered_set<const void*> withUpdates;
  for (auto& u : updates_)
    if (!u->cancelled) withUpdates.insert(u->target);
  for (auto& entry : targets_) {
    auto& timers = entry->timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->cancelled; }),
        timers.end());
  }
  updates_.erase(
      std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->cancelled; }),
      updates_.end());
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [&](const auto& t) {
                                  if (!t->timers.empty() || withUpdates.count(t->target))
                                    return false;
                                  // The index holds raw pointers, so its entry has to go together
                                  // with the target it points to.
                                  targetIndex_.erase(t->target);
                                  return true;
                                }),
                 targets_.end());
}

}  // namespace engine
