#include "runner/DemoRound.h"

namespace runner {

// The title screen builds itself up, then the player taps around it and leaves.
const char* const kDemoRound =
    "1.0 tap 150 700\n"
    "1.5 drag 100 300 500 900 1.0\n"
    "3.0 tap 310 190\n"
    "6.0 quit\n";

}  // namespace runner
