/*
 * Turns a MonkeyResult into the one-line summary and the exit code of a run, and gets the same
 * line out when the process dies first. compose writes the fields for both ways out: monkeySummary
 * calls it at a normal end, writeDying from a crash signal or the sanitizer's death callback.
 * writeDying reads the result through the pointer that armMonkeyCrashReport stored, so that object
 * must stay alive until another is armed or the report is disarmed. SIGINT and SIGTERM only set a
 * flag, which the run has to poll through monkeyInterruptAsked.
 */
#include "runner/MonkeyReport.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define LOLLY_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of its sanitizers through __has_feature. The test sits in an #if of its own because
// a preprocessor without __has_feature could not parse the call, even after a defined() check in
// the same expression.
#define LOLLY_MONKEY_SANITIZED 1
#endif
#endif

#ifdef LOLLY_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace runner {
namespace {

constexpr size_t kKeptErrors = 5;
// The stall and the first error are each cut to this length, so with their quotes they take at
// most 604 of the line's 4096 bytes.
constexpr size_t kQuotedLength = 300;

// Builds the line without allocating, so that a dying process can still write it.
class Line {
 public:
  // Stops one byte short of the buffer's end, which finish needs for the newline; text beyond that
  // is dropped.
  void text(const char* s, size_t length) {
    for (size_t i = 0; i < length && size_ + 1 < sizeof(data_); ++i) data_[size_++] = s[i];
  }
  void text(const char* s) { text(s, std::strlen(s)); }
  void text(const std::string& s) { text(s.data(), s.size()); }
  void number(unsigned long long n) {
    char digits[24];
    size_t count = 0;
    // Digits come out lowest first and are then copied backwards. The do-while makes 0 print as
    // "0".
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n);
    while (count) text(&digits[--count], 1);
  }
  void number(long long n) {
    if (n < 0) {
      text("-");
      // Adding 1 before negating keeps the lowest long long from overflowing: -5 becomes -4, then
      // 4, then 5 as an unsigned number.
      number(static_cast<unsigned long long>(-(n + 1)) + 1);
      return;
    }
    number(static_cast<unsigned long long>(n));
  }
  void tenths(double value) {
    // Rounds to the nearest tenth for values of zero and up: 12.36 gives 124, printed as "12.4".
    auto whole = static_cast<long long>(value * 10 + 0.5);
    number(whole / 10);
    text(".");
    number(whole % 10);
  }
  // In double quotes; quotes, backslashes and control characters become spaces.
  void quoted(const std::string& s) {
    text("\"");
    for (size_t i = 0; i < s.size() && i < kQuotedLength; ++i) {
      char c = s[i];
      if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = ' ';
      text(&c, 1);
    }
    text("\"");
  }
  // A full line gives up its last character, so the output ends in a newline either way.
  void finish() { data_[size_ < sizeof(data_) - 1 ? size_++ : size_ - 1] = '\n'; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  char data_[4096];
  size_t size_ = 0;
};

const char* checkName(LeakCheck leaks) {
  switch (leaks) {
    case LeakCheck::None:
      return "0";
    case LeakCheck::Found:
      return "found";
    case LeakCheck::Unchecked:
      break;
  }
  return "unchecked";
}

// `ending`: the result word, or null for the one the result itself calls for.
void compose(Line& line, const MonkeyResult& r, LeakCheck leaks, const char* ending, int signal) {
  line.text("monkey: events=");
  line.number(r.events);
  line.text("/");
  line.number(r.asked);
  line.text(" seed=");
  // The cast picks an overload: number takes only the two long long types, and other integer types
  // can be ambiguous between them.
  line.number(static_cast<unsigned long long>(r.seed));
  line.text(" frames=");
  line.number(static_cast<unsigned long long>(r.frames));
  line.text(" seconds=");
  line.tenths(r.seconds);
  line.text(" screens=");
  bool first = true;
  for (const auto& [name, times] : r.screens) {
    if (!first) line.text(",");
    first = false;
    line.text(name);
    line.text(":");
    line.number(times);
  }
  line.text(" unreached=");
  first = true;
  for (const auto& [name, times] : r.screens) {
    if (times) continue;
    if (!first) line.text(",");
    first = false;
    line.text(name);
  }
  if (first) line.text("none");
  line.text(" longest_stay=");
  line.text(r.longestStayScreen.empty() ? std::string("none") : r.longestStayScreen);
  line.text(":");
  line.number(r.longestStay);
  line.text(" peak_rss_mb=");
  line.tenths(r.peakRssMb);
  line.text(" errors=");
  line.number(r.errorCount);
  line.text(r.stall.empty() ? " stalls=0" : " stalls=1");
  line.text(ending && std::strcmp(ending, "crash") == 0 ? " crashes=1" : " crashes=0");
  line.text(" sanitizer_reports=");
  if (!monkeySanitized())
    line.text("unchecked");
  else
    line.text(ending && std::strcmp(ending, "sanitizer") == 0 ? "1" : "0");
  line.text(" leaks=");
  line.text(checkName(leaks));
  line.text(" result=");
  // The worst finding names the result: a stall hides errors, errors hide a leak, and an
  // interruption shows only when nothing was found. monkeyExitCode must agree with this order.
  if (!ending)
    ending = !r.stall.empty()            ? "stall"
             : r.errorCount              ? "error"
             : leaks == LeakCheck::Found ? "leak"
             : r.interrupted             ? "interrupted"
                                         : "ok";
  line.text(ending);
  if (signal) {
    line.text(" signal=");
    line.number(static_cast<long long>(signal));
  }
  if (!r.stall.empty()) {
    line.text(" stall=");
    line.quoted(r.stall);
  }
  if (!r.errors.empty()) {
    line.text(" first_error=");
    line.quoted(r.errors.front());
  }
}

const MonkeyResult* liveResult = nullptr;
// A volatile sig_atomic_t is what a signal handler may portably write while the main program reads
// it.
volatile std::sig_atomic_t interruptAsked = 0;

void onInterrupt(int) { interruptAsked = 1; }
Line dyingLine;

void writeDying(const char* ending, int signal) {
  const MonkeyResult* live = liveResult;
  if (!live) return;
  // Cleared before composing, so a second fault while the line is being built finds no result and
  // cannot start another line.
  liveResult = nullptr;
  compose(dyingLine, *live, LeakCheck::Unchecked, ending, signal);
  dyingLine.finish();
  // A plain write, because the stdio functions are not async-signal-safe.
  ssize_t ignored = write(STDOUT_FILENO, dyingLine.data(), dyingLine.size());
  (void)ignored;
}

#ifdef LOLLY_MONKEY_SANITIZED
void onSanitizerDeath() { writeDying("sanitizer", 0); }
#else
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void onCrash(int signal) {
  writeDying("crash", signal);
  // SA_RESETHAND has already put the default action back, so raising the signal again ends the
  // process with that same signal, and its parent sees the true cause of death. SA_NODEFER lets it
  // arrive at once instead of being blocked until the handler returns.
  std::raise(signal);
}
#endif

bool optionOff(const char* variable) {
  const char* options = std::getenv(variable);
  return options && std::strstr(options, "detect_leaks=0");
}

}  // namespace

void MonkeyResult::addError(const std::string& text) {
  // Counts past the few texts kept: after seven errors the count is 7 and the list holds the first
  // five.
  ++errorCount;
  if (errors.size() < kKeptErrors) errors.push_back(text);
}

bool monkeySanitized() {
#ifdef LOLLY_MONKEY_SANITIZED
  return true;
#else
  return false;
#endif
}

LeakCheck checkMonkeyLeaks() {
#ifdef LOLLY_MONKEY_SANITIZED
  if (optionOff("ASAN_OPTIONS") || optionOff("LSAN_OPTIONS")) return LeakCheck::Unchecked;
  // The recoverable check reports leaks and returns, where the ordinary one would end the process
  // before the summary is printed.
  return __lsan_do_recoverable_leak_check() ? LeakCheck::Found : LeakCheck::None;
#else
  (void)optionOff;
  return LeakCheck::Unchecked;
#endif
}

std::string monkeySummary(const MonkeyResult& result, LeakCheck leaks) {
  Line line;
  compose(line, result, leaks, nullptr, 0);
  return std::string(line.data(), line.size());
}

int monkeyExitCode(const MonkeyResult& result, LeakCheck leaks) {
  if (result.errorCount || !result.stall.empty() || leaks == LeakCheck::Found) return 1;
  // 130 is the shell's custom for a program ended by SIGINT, 128 + 2; it is used after SIGTERM
  // too.
  return result.interrupted ? 130 : 0;
}

bool monkeyInterruptAsked() { return interruptAsked != 0; }

void armMonkeyCrashReport(const MonkeyResult* live) {
  liveResult = live;
  // Arming again forgets an earlier request to stop, so the run must have read the flag before
  // that.
  interruptAsked = 0;
  struct sigaction stop {};
  stop.sa_handler = &onInterrupt;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
#ifdef LOLLY_MONKEY_SANITIZED
  __sanitizer_set_death_callback(&onSanitizerDeath);
#else
  struct sigaction action {};
  action.sa_handler = &onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal : kCrashSignals) sigaction(signal, &action, nullptr);
#endif
}

void disarmMonkeyCrashReport() {
  liveResult = nullptr;
  interruptAsked = 0;
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
#ifdef LOLLY_MONKEY_SANITIZED
  __sanitizer_set_death_callback(nullptr);
#else
  for (int signal : kCrashSignals) std::signal(signal, SIG_DFL);
#endif
}

}  // namespace runner
