/*
 * Parses the arguments and starts the run, whose result becomes the exit code. A parsing error
 * comes before help and version, goes to stderr and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "runner/Help.h"
#include "runner/Options.h"
#include "runner/Runner.h"

#ifdef LOLLY_DEFAULT_ASSET_DIR
// Fixed at build time and shown in the help text; without the macro it is a relative path.
constexpr const char* kBuiltPack = LOLLY_DEFAULT_ASSET_DIR;
#else
constexpr const char* kBuiltPack = "assets";
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  runner::ParsedOptions parsed = runner::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lollylab: %s\n%sSee lollylab --help for what each option does.\n",
                 parsed.error.c_str(), runner::usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", runner::helpText(kBuiltPack).c_str());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("%s", runner::versionText().c_str());
    return 0;
  }
  return runner::runGame(parsed.options);
}
