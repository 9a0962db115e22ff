#include <cstdio>
#include <string>
#include <vector>

#include "runner/Options.h"
#include "runner/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  runner::ParsedOptions parsed = runner::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lollylab: %s\n%s", parsed.error.c_str(), runner::usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", runner::usage().c_str());
    return 0;
  }
  return runner::runGame(parsed.options);
}
