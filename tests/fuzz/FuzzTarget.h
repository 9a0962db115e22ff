// Shared pieces of the file readers' fuzz targets. Each target defines LLVMFuzzerTestOneInput;
// libFuzzer drives it in the clang fuzz build, FuzzReplay.cpp feeds it the kept inputs in the
// normal test build. A broken promise of a reader is a crash with a message, so both catch it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Prints what the reader got wrong and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what, const char* file, int line);

// A file of the fuzz process's own, rewritten with each input, for readers that take a path.
class InputFile {
 public:
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& write(const uint8_t* data, size_t size);
  const std::string& folder() const { return folder_; }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// Quiet platform log: the readers' complaints about damaged inputs are expected by the million.
void silenceLog();

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))
