// Checks everything the command line names before anything runs: the first screen, the session
// fields and their ranges, the settings, the script, the asset pack and the output files. Each
// problem is told in full on standard error and, as a shorter line, in the trace.
#pragma once

#include <string>
#include <vector>

#include "runner/Options.h"

namespace runner {

struct InputProblem {
  std::string trace;    // the trace's error line
  std::string message;  // standard error's, with what to do about it
};

struct CheckedInput {
  std::string scriptText;  // the script, read once here
  std::vector<InputProblem> problems;
};

// `assetDir` is the pack the run would use (given or built in).
CheckedInput checkInput(const Options& options, const std::string& assetDir);

}  // namespace runner
