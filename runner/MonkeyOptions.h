// The monkey's part of the command line: --monkey N (how many events) and --seed S.
#pragma once

#include <string>

#include "runner/Options.h"

namespace runner {

// Reads the value of --monkey or --seed into `monkey`; false with `error` set when it is not a
// whole number in range.
bool parseMonkeyOption(const std::string& option, const std::string& value, MonkeyOptions& monkey,
                       std::string& error);
// After the whole command line: a monkey runs headless, plays no script and stops after its
// events, so --script and --seconds cannot go with it, and --seed needs it. Sets `error` when
// the options do not fit together.
void checkMonkeyOptions(Options& options, std::string& error);

}  // namespace runner
