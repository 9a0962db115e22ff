/*
 * Gives a reader that takes a path a private folder with one file in it, refilled by each write()
 * and deleted with the folder on destruction; failed checks and failed setup both abort through
 * fail().
 */
#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace fuzz {

void fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

InputFile::InputFile(const std::string& name) {
  namespace fs = std::filesystem;
  // Memory-backed when the machine has it: the readers are fed thousands of files a second.
  fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  // mkdtemp replaces the X's in place, so this string then holds the real folder name.
  std::string pattern = (base / "lolly-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fail("cannot make a folder for the inputs", __FILE__, __LINE__);
  folder_ = pattern;
  path_ = (fs::path(folder_) / name).string();
}

InputFile::~InputFile() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

const std::string& InputFile::write(const uint8_t* data, size_t size) {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes first, so an error that appears only then still fails the test below.
  out.close();
  if (!out) fail("cannot write the input file", __FILE__, __LINE__);
  return path_;
}

void silenceLog() { engine::setLogEcho(false); }

}  // namespace fuzz
