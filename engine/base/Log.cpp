/*
 * Passes every line through logTagged, which writes it to standard error while echo is on and then
 * calls the sinks in order of their ids. log and warn format their text first.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::map<int, LogSink> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& state() {
  // Built on first use, so that logging also works while other files' static objects are being set
  // up.
  static LogState s;
  return s;
}

}  // namespace

void logTagged(LogLevel level, std::string_view tag, std::string_view text) {
  LogState& s = state();
  if (s.echo) {
    // The lengths are passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
  }
  // Copy: a sink may remove itself while it runs.
  std::vector<LogSink> sinks;
  for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  for (auto& sink : sinks) sink(level, tag, text);
}

void logLine(std::string_view text) { logTagged(LogLevel::Info, "lolly", text); }

void log(const char* format, ...) {
  char buffer[4096];
  va_list args;
  va_start(args, format);
  // Text beyond 4095 characters is cut off.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  logLine(buffer);
}

void warn(const char* format, ...) {
  char buffer[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  logTagged(LogLevel::Warning, "lolly", buffer);
}

int addLogSink(LogSink sink) {
  LogState& s = state();
  // Ids are not reused, so removing an old one again cannot hit a later sink.
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void removeLogSink(int id) { state().sinks.erase(id); }

void setLogEcho(bool echo) { state().echo = echo; }

}  // namespace engine
