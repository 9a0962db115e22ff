// How many processors this process may run on: fewer than the machine has when it is confined
// to some of them (a container's share, taskset), so that helper threads do not outnumber them.
#pragma once

#include <cstddef>

namespace engine {

size_t usableCpuCount();

}  // namespace engine
