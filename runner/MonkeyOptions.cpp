/*
 * Reads the values of --monkey and --seed, then checks them against the other options. Parsing
 * takes one option at a time; the check looks at combinations, so it must run after all are
 * parsed.
 */
#include "runner/MonkeyOptions.h"

#include <cerrno>
#include <cstdlib>

namespace runner {
namespace {

// Digits only: no sign, no spaces, no hexadecimal.
bool readWhole(const std::string& text, unsigned long long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // On overflow strtoull returns the largest value, itself a valid seed, so only errno tells them
  // apart; success leaves errno alone, hence the reset.
  errno = 0;
  out = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0;
}

constexpr unsigned long long kMostEvents = 1'000'000'000ULL;

}  // namespace

bool parseMonkeyOption(const std::string& option, const std::string& value, MonkeyOptions& monkey,
                       std::string& error) {
  unsigned long long n = 0;
  if (option == "--monkey") {
    if (!readWhole(value, n) || n == 0 || n > kMostEvents) {
      error = "--monkey needs a number of events from 1 to 1000000000, not \"" + value + "\"";
      return false;
    }
    monkey.events = static_cast<long long>(n);
    return true;
  }
  // Whatever is not --monkey is read as --seed, so callers must pass only these two.
  if (!readWhole(value, n)) {
    error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
    return false;
  }
  monkey.seed = n;
  monkey.seedGiven = true;
  return true;
}

void checkMonkeyOptions(Options& options, std::string& error) {
  if (!error.empty()) return;
  const MonkeyOptions& monkey = options.monkey;
  // Parsing refuses zero, so here it means --monkey was not given.
  if (monkey.events == 0) {
    if (monkey.seedGiven) error = "--seed needs --monkey N";
    return;
  }
  if (!options.script.empty())
    error = "--monkey plays its own events and cannot replay --script as well";
  else if (options.seconds)
    error = "--monkey runs until its events are done and takes no --seconds";
  else
    options.headless = true;
}

}  // namespace runner
