/*
 * Reads a replay script line by line into timed commands. A line that cannot be read adds an error
 * with its number and is left out, while the reading goes on, so one pass reports all the bad
 * lines and still yields the good ones. The commands are put in time order at the end, so a script
 * need not be written in that order.
 */
#include "runner/Script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace runner {
namespace {

using Kind = ScriptCommand::Kind;

// A new command needs an entry here and its arguments read in the switch of parseScript().
const std::map<std::string, Kind>& commandNames() {
  static const std::map<std::string, Kind> names = {{"down", Kind::Down},
                                                    {"move", Kind::Move},
                                                    {"up", Kind::Up},
                                                    {"cancel", Kind::Cancel},
                                                    {"tap", Kind::Tap},
                                                    {"drag", Kind::Drag},
                                                    {"tap-picture", Kind::TapPicture},
                                                    {"background", Kind::Background},
                                                    {"foreground", Kind::Foreground},
                                                    {"screenshot", Kind::Screenshot},
                                                    {"dump", Kind::Dump},
                                                    {"quit", Kind::Quit}};
  return names;
}

// Stops at the first number that is missing or not finite; the targets after it keep their old
// values.
bool readFloats(std::istringstream& in, std::initializer_list<float*> out) {
  for (float* f : out) {
    if (!(in >> *f) || !std::isfinite(*f)) return false;
  }
  return true;
}

// The rest of the line must be empty.
bool atEnd(std::istringstream& in) {
  std::string extra;
  return !(in >> extra);
}

// Output files are bare names (or relative paths without "..") inside the run's data folder.
bool safeOutputName(const std::string& name) {
  // The empty test must come first, since front() and back() need at least one character.
  if (name.empty() || name.front() == '/' || name.back() == '/' ||
      name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  std::istringstream parts(name);
  std::string part;
  // Looks at whole parts, so "a/../b" and "a//b" are refused while "a..b/c" passes.
  while (std::getline(parts, part, '/'))
    if (part == ".." || part.empty()) return false;
  return true;
}

}  // namespace

Script parseScript(const std::string& text) {
  Script script;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string timeText;
    // Blank and comment-only lines are skipped without an error but still counted, so reported
    // numbers match the script.
    if (!(in >> timeText)) continue;
    auto fail = [&](const std::string& why) {
      script.errors.push_back({lineNo, "line " + std::to_string(lineNo) + ": " + why});
    };
    char* end = nullptr;
    double time = std::strtod(timeText.c_str(), &end);
    // The whole word must be a number: "1.5s" stops short of its end and is refused.
    if (end != timeText.c_str() + timeText.size() || !std::isfinite(time) || time < 0) {
      fail("bad time \"" + timeText + "\"");
      continue;
    }
    std::string name;
    if (!(in >> name) || !commandNames().count(name)) {
      fail(name.empty() ? "missing command" : "unknown command \"" + name + "\"");
      continue;
    }
    ScriptCommand c;
    c.time = time;
    c.kind = commandNames().at(name);
    c.line = lineNo;
    bool ok = true;
    switch (c.kind) {
      case Kind::Down:
      case Kind::Move:
      case Kind::Up:
      case Kind::Cancel:
      case Kind::Tap:
        ok = readFloats(in, {&c.x1, &c.y1});
        break;
      case Kind::Drag: {
        // Read as a float to fit readFloats(), then widened. A duration of zero is accepted, a
        // negative one is not.
        float d = 0;
        ok = readFloats(in, {&c.x1, &c.y1, &c.x2, &c.y2, &d}) && d >= 0;
        c.seconds = d;
        break;
      }
      case Kind::TapPicture:
        ok = static_cast<bool>(in >> c.argument);
        // The number is optional. When it is absent the index stays at 1; "0" or "2x" makes the
        // line unreadable.
        if (std::string k; ok && in >> k) {
          char* kEnd = nullptr;
          long index = std::strtol(k.c_str(), &kEnd, 10);
          ok = kEnd == k.c_str() + k.size() && index >= 1 && index <= 100000;
          c.index = static_cast<int>(index);
        }
        break;
      case Kind::Screenshot:
      case Kind::Dump:
        ok = static_cast<bool>(in >> c.argument);
        // A refused name gets its own message, and the continue leaves both the switch and this
        // line, so the general argument error is not added as well.
        if (ok && !safeOutputName(c.argument)) {
          fail("refused output name \"" + c.argument +
               "\": output files are bare names inside the data folder");
          continue;
        }
        break;
      case Kind::Background:
      case Kind::Foreground:
      case Kind::Quit:
        break;
    }
    // Leftover words count as errors too, so "1 quit now" is refused.
    if (!ok || !atEnd(in)) {
      fail("cannot read arguments of \"" + name + "\"");
      continue;
    }
    script.commands.push_back(c);
  }
  // Must be stable: a down and an up both at 2.0 have to stay in the order they were written.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return script;
}

}  // namespace runner
