// The script a headless run plays when it is given neither a script nor a length.
#pragma once

namespace runner {

extern const char* const kDemoRound;

}  // namespace runner
