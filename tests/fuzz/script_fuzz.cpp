// Replay scripts. Every line becomes a command or an error naming it; commands come sorted by
// time and carry only values the player can act on: finite coordinates and times, a positive
// match index, output names that stay inside the data folder, and a time read from the whole of
// its word.
#include <cmath>
#include <cstdlib>
#include <string>

#include "runner/Script.h"
#include "tests/fuzz/FuzzTarget.h"

using runner::ScriptCommand;

namespace {

bool insideDataFolder(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? slash : slash - start);
    if (part.empty() || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The first word of line `number` (from 1), comments left out.
std::string timeWord(const std::string& text, int number) {
  size_t start = 0;
  for (int n = 1; n < number; ++n) start = text.find('\n', start) + 1;
  std::string line = text.substr(start, text.find('\n', start) - start);
  line = line.substr(0, line.find('#'));
  size_t begin = line.find_first_not_of(" \t\r\v\f");
  size_t end = line.find_first_of(" \t\r\v\f\n", begin);
  return line.substr(begin, end - begin);
}

// Every byte of the time word is part of the number read from it.
bool readWhole(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  runner::Script script = runner::parseScript(text);
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  FUZZ_CHECK(script.commands.size() + script.errors.size() <= static_cast<size_t>(lines));

  for (const runner::ScriptError& e : script.errors) {
    FUZZ_CHECK(e.line >= 1 && e.line <= lines);
    FUZZ_CHECK(e.text.rfind("line " + std::to_string(e.line) + ": ", 0) == 0);
  }
  double previous = 0;
  for (const ScriptCommand& c : script.commands) {
    FUZZ_CHECK(std::isfinite(c.time) && c.time >= previous);
    previous = c.time;
    FUZZ_CHECK(c.line >= 1 && c.line <= lines);
    FUZZ_CHECK(readWhole(timeWord(text, c.line)));
    FUZZ_CHECK(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) &&
               std::isfinite(c.y2));
    FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
    if (c.kind == ScriptCommand::Kind::TapPicture) FUZZ_CHECK(!c.argument.empty() && c.index >= 1);
    if (c.kind == ScriptCommand::Kind::Screenshot || c.kind == ScriptCommand::Kind::Dump)
      FUZZ_CHECK(insideDataFolder(c.argument));
  }
  return 0;
}
