// The trace of a run: JSON Lines, one event a line, each with the simulated time "t" (seconds,
// three decimals), the "frame" number and a "kind".
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "runner/Json.h"

namespace runner {

class Trace {
 public:
  // Where time and frame come from.
  using Clock = std::function<double()>;
  using FrameCounter = std::function<uint64_t()>;

  Trace(Clock clock, FrameCounter frames);
  // False when the file cannot be written.
  bool open(const std::string& path);
  bool isOpen() const { return out_.is_open(); }
  // Writes one event; `fields` are the event's own fields after "kind".
  void write(const std::string& kind, const JsonObject& fields);
  // The same, with no fields of its own.
  void write(const std::string& kind);
  void flush() { out_.flush(); }

 private:
  Clock clock_;
  FrameCounter frames_;
  std::ofstream out_;
};

}  // namespace runner
