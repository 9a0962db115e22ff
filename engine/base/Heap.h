// How the process's heap hands memory back. glibc returns the free top of its heap to the system
// as soon as more than 128 KB lies free there; a software rasteriser frees and takes that much
// on nearly every draw call, so each call pays for fresh pages (200 draws of changing pictures:
// 6.5 ms a frame, 1.5 ms with the threshold raised). Raised once at start, the heap keeps up to
// kHeapTrimThreshold free for reuse.
#pragma once

#include <cstddef>

namespace engine {

// Free memory the heap may keep at its top before giving it back, in bytes.
inline constexpr size_t kHeapTrimThreshold = size_t{32} << 20;

// Sets the trim threshold to kHeapTrimThreshold; later calls change nothing. False when the C
// library has no such setting.
bool raiseHeapTrimThreshold();

}  // namespace engine
