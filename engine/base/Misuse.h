// A call that breaks the engine's rules (a null child, a node given two parents, an action run on
// a node that is going away). A debug build stops on the spot; a release build logs one line,
// "engine misuse: WHAT", and the caller returns leaving everything as it was.
#pragma once

#include <string_view>

namespace engine {

void reportMisuse(std::string_view what);

}  // namespace engine
