// A replay script: one command per line, "# comments" allowed. Each line starts with the time in
// seconds since launch at which the command runs (on the first frame at or after it), then the
// command: T down|move|up|cancel X Y, T tap X Y, T drag X1 Y1 X2 Y2 D, T tap-picture NAME [K],
// T background, T foreground, T screenshot FILE.png, T dump FILE.json, T quit.
#pragma once

#include <string>
#include <vector>

namespace runner {

struct ScriptCommand {
  enum class Kind {
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Drag,
    TapPicture,
    Background,
    Foreground,
    Screenshot,
    Dump,
    Quit
  };
  double time = 0;
  Kind kind = Kind::Quit;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double seconds = 0;    // drag duration
  std::string argument;  // picture name or output file
  int index = 1;         // tap-picture: which match, from 1
  int line = 0;          // where it came from
};

struct ScriptError {
  int line = 0;
  std::string text;
};

struct Script {
  std::vector<ScriptCommand> commands;  // in order of time, ties in order of lines
  std::vector<ScriptError> errors;      // lines that could not be parsed
};

Script parseScript(const std::string& text);

}  // namespace runner
