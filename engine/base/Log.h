// The platform log. Every line goes to standard error and to each registered sink (the trace, the
// test recorders).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Rising order: Info is the game's own progress lines, Warning something that did not work out
// (a missing file, a damaged settings file), Error a fault in the program or its use.
enum class LogLevel { Debug, Info, Warning, Error };

// printf-style line at info level under the engine's default tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style line at warning level under the engine's default tag.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view text);
void logTagged(LogLevel level, std::string_view tag, std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;
// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Whether lines are echoed to standard error (on by default; quiet test runs turn it off).
void setLogEcho(bool echo);

}  // namespace engine
