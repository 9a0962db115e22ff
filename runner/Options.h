// The lollylab command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runner {

// The monkey: N seeded pseudo-random events played headless instead of a script.
struct MonkeyOptions {
  long long events = 0;  // 0: no monkey
  uint64_t seed = 1;
  bool seedGiven = false;
};

struct Options {
  bool headless = false;
  std::string dataDir;                                     // --data
  std::string assetDir;                                    // --assets
  std::string start;                                       // --start SCREEN
  std::vector<std::pair<std::string, int>> session;        // --session name=value,...
  std::vector<std::pair<std::string, std::string>> store;  // --store key=value,...
  std::string script;                                      // --script FILE
  std::string trace;                                       // --trace FILE
  std::optional<double> seconds;                           // --seconds N
  bool stats = false;                                      // --stats
  bool strict = false;                                     // --strict
  bool keepData = false;                                   // --keep-data
  bool fullRedraw = false;                                 // --full-redraw
  std::string drawingStates;                               // --drawing-states FILE
  bool log = false;                                        // --log [FILE]
  std::string logFile;                                     //   empty: standard error
  MonkeyOptions monkey;                                    // --monkey N --seed S
  bool help = false;
  bool version = false;  // --version
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// The command line's synopsis.
std::string usage();
// Every option the command line takes.
std::vector<std::string> optionNames();

}  // namespace runner
