// Test helpers for what the game does on a machine with few cores (Linux only): the process
// held to the one processor it runs on for a scope, and the niceness of any of its threads.
#pragma once

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace testsupport {

// Holds the process to the processor it runs on until it goes, whatever ends the scope (a failed
// assertion included), then gives back the ones it had. held() is false when either call failed.
class OneProcessor {
 public:
  OneProcessor() {
    CPU_ZERO(&all_);
    int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof all_, &all_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    held_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneProcessor() {
    if (held_) sched_setaffinity(0, sizeof all_, &all_);
  }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;
  bool held() const { return held_; }

 private:
  cpu_set_t all_;
  bool held_ = false;
};

// The niceness of one of this process's threads (Linux gives each its own).
inline int threadNiceness(pid_t thread) {
  return getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
}

}  // namespace testsupport
#endif
