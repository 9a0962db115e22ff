// The lollylab program: the game in a window, or headless on the simulated clock with a replay
// script, a trace and frame statistics.
#pragma once

#include "runner/Options.h"

namespace runner {

// Runs the game as the options say; returns the process exit code.
int runGame(const Options& options);

}  // namespace runner
