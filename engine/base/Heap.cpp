/*
 * Sets the threshold on the first call, from whichever thread, and returns that stored result on
 * later ones.
 */
#include "engine/base/Heap.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool raiseHeapTrimThreshold() {
  static std::once_flag once;
  static bool raised = false;
  std::call_once(once, [] {
#if defined(M_TRIM_THRESHOLD)
    raised = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTrimThreshold)) == 1;
#endif
  });
  return raised;
}

}  // namespace engine
