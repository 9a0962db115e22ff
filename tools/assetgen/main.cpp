// assetgen: writes the Lolly Lab asset pack, or draws it on contact sheets for review.
//   assetgen OUTPUT_FOLDER
//   assetgen --contact-sheet FILE.png [--only PREFIX]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/PackGenerator.h"
#include "tools/assetgen/paint/FontLibrary.h"

namespace {

// The build machine is shared; eight threads make the pack in a few seconds.
constexpr unsigned kMaxThreads = 8;

// Exit code 2 marks a bad command line, apart from the 1 returned when the work itself fails.
int usage() {
  std::fprintf(stderr,
               "usage: assetgen OUTPUT_FOLDER\n"
               "       assetgen --contact-sheet FILE.png [--only PREFIX]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string sheetFile, prefix, folder;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last, without its value, fails this test and the next; its leading dash then
    // keeps it from being taken as a folder, so it ends in usage().
    if (args[i] == "--contact-sheet" && i + 1 < args.size()) {
      sheetFile = args[++i];
    } else if (args[i] == "--only" && i + 1 < args.size()) {
      prefix = args[++i];
    } else if (!args[i].empty() && args[i][0] != '-' && folder.empty()) {
      folder = args[i];
    } else {
      return usage();
    }
  }
  // The two are equal when both are empty or both are set, so exactly one of sheet and folder must
  // be given.
  if (sheetFile.empty() == folder.empty()) return usage();

  assetgen::FontLibrary fonts(ASSETGEN_FONT_REGULAR, ASSETGEN_FONT_BOLD);
  if (!fonts.ok()) {
    std::fprintf(stderr, "assetgen: cannot load the fonts %s and %s\n", ASSETGEN_FONT_REGULAR,
                 ASSETGEN_FONT_BOLD);
    return 1;
  }
  assetgen::PackGenerator generator(fonts, ASSETGEN_FONT_REGULAR);
  // A count of 0, meaning unknown, becomes 1. With 12 hardware threads this gives 8, of which 7
  // are pool workers.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  // The calling thread works too.
  engine::WorkerPool pool(threads - 1);
  std::string error;
  auto start = std::chrono::steady_clock::now();

  if (!sheetFile.empty()) {
    assetgen::ContactSheet sheet(generator, fonts);
    std::vector<std::string> written;
    if (!sheet.write(sheetFile, prefix, pool, written, error)) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      return 1;
    }
    // One name per line on standard output, while errors go to standard error, so the list can be
    // piped.
    for (const std::string& f : written) std::printf("%s\n", f.c_str());
    return 0;
  }

  assetgen::PackGenerator::Summary summary;
  if (!generator.writePack(folder, pool, summary, error)) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  // Measured with the steady clock, which changes to the system time cannot disturb.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu files, %.1f MB in %s, %.2f s on %u threads\n", summary.files,
              static_cast<double>(summary.bytes) / (1024.0 * 1024.0), folder.c_str(), seconds,
              threads);
  return 0;
}
