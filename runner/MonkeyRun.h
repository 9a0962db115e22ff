// The monkey played on the real game: the glue between the runner's headless run and the monkey.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/MonkeyReport.h"
#include "runner/Options.h"

#include "engine/base/Geometry.h"

namespace engine {
class HeadlessDriver;
}

namespace runner {

class Trace;

// The monkey draws an eighth of the pixels across and down: every drawing path still runs, at a
// small part of the software rasteriser's cost.
engine::Size monkeyFrameSize(engine::Size design);
// Plays the monkey on the launched game into `result`; `frame` advances one frame on the run's
// clock. From then on a crash or a sanitizer's report prints the line for `result` (the game's
// tear-down included) until endMonkey.
void playMonkey(const MonkeyOptions& options, engine::HeadlessDriver& driver, Trace& trace,
                bool keepFrameStats, const std::function<void()>& frame, MonkeyResult& result);
// Once the game is torn down: adds the run's error lines, asks for leaks, prints the summary
// line and returns the exit code.
int endMonkey(MonkeyResult& result, const std::vector<std::string>& errorLines);

}  // namespace runner
