/*
 * Logs before it asserts, so that the line is out when a debug build stops.
 */
#include "engine/base/Misuse.h"

#include <cassert>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void reportMisuse(std::string_view what) {
  logTagged(LogLevel::Error, "engine", "engine misuse: " + std::string(what));
  assert(!"engine misuse: see the line above");
}

}  // namespace engine
