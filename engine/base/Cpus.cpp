/*
 * Counts the processors in the affinity mask on Linux; otherwise takes the hardware count, or 1
 * when that is unknown.
 */
#include "engine/base/Cpus.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

size_t usableCpuCount() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<size_t>(CPU_COUNT(&set));
#endif
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace engine
