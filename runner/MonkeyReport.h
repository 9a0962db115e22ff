// The monkey's closing line on standard output, and the same line when the run dies on the way:
//   monkey: events=RUN/ASKED seed=S frames=F seconds=T screens=NAME:TIMES,... unreached=NAMES
//   longest_stay=NAME:EVENTS peak_rss_mb=M errors=E stalls=0|1 crashes=0 sanitizer_reports=0
//   leaks=0 result=ok|error|stall|leak|interrupted|crash|sanitizer [signal=N] [stall="..."]
//   [first_error="..."]
// sanitizer_reports and leaks read "unchecked" in a build without the sanitizers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace runner {

struct MonkeyResult {
  uint64_t seed = 0;
  long long asked = 0;   // events asked for
  long long events = 0;  // events played so far
  uint64_t frames = 0;
  double seconds = 0;  // simulated
  // Every screen of the game with how many times it came on stage.
  std::vector<std::pair<std::string, long long>> screens;
  std::string longestStayScreen;
  long long longestStay = 0;  // events played on one screen in one visit
  double peakRssMb = 0;       // the process's most resident memory so far
  long long errorCount = 0;
  std::vector<std::string> errors;  // the first few
  std::string stall;                // why the game stopped going on, or ""
  bool interrupted = false;         // stopped early by SIGINT or SIGTERM
  void addError(const std::string& text);
};

enum class LeakCheck { Unchecked, None, Found };

// Whether this build carries AddressSanitizer, LeakSanitizer and UBSan.
bool monkeySanitized();
// Asks LeakSanitizer now (the game torn down): Unchecked when the build or the options have none.
LeakCheck checkMonkeyLeaks();

std::string monkeySummary(const MonkeyResult& result, LeakCheck leaks);
// 0 when the run found nothing, 1 when it found a fault, 130 when it was interrupted early.
int monkeyExitCode(const MonkeyResult& result, LeakCheck leaks);

// From now until disarmed, a crash or a sanitizer's report writes the line for `live` (with
// result=crash or result=sanitizer) before the process dies, and SIGINT or SIGTERM ask the run
// to stop after its current event.
void armMonkeyCrashReport(const MonkeyResult* live);
void disarmMonkeyCrashReport();
bool monkeyInterruptAsked();

}  // namespace runner
