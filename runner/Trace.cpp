/*
 * Joins two JSON objects into each line, the common head and the caller's fields; events are
 * dropped while no file is open.
 */
#include "runner/Trace.h"

namespace runner {

Trace::Trace(Clock clock, FrameCounter frames)
    : clock_(std::move(clock)), frames_(std::move(frames)) {}

bool Trace::open(const std::string& path) {
  out_.open(path, std::ios::out | std::ios::trunc);
  return out_.is_open();
}

void Trace::write(const std::string& kind, const JsonObject& fields) {
  if (!out_.is_open()) return;
  JsonObject line;
  line.addFixed("t", clock_(), 3);
  line.add("frame", static_cast<unsigned long long>(frames_()));
  line.add("kind", kind);
  std::string head = line.str();
  std::string rest = fields.str();
  // Reopens the head so the fields can follow: {"kind":"log"} and {"text":"hi"} become
  // {"kind":"log","text":"hi"}. An empty object is two characters long and only puts the brace
  // back.
  head.pop_back();
  if (rest.size() > 2)
    head += "," + rest.substr(1);
  else
    head += "}";
  out_ << head << '\n';
}

void Trace::write(const std::string& kind) { write(kind, JsonObject{}); }

}  // namespace runner
