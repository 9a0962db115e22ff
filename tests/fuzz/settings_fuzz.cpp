// The settings store's file. Whatever is on disk, reading it gives either every value the file
// holds or, with one log line saying the file is damaged, no value at all; and values once read
// come back unchanged through a write and a second read. The file ends with a checksum of what
// comes before it, which almost no mutation keeps right, so in the fuzz build half of the
// mutated inputs get it set right again and reach the entries' reader.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

fuzz::InputFile* input = nullptr;
int damagedLines = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  static fuzz::InputFile file("settings.txt");
  input = &file;
  engine::addLogSink([](engine::LogLevel, std::string_view, std::string_view text) {
    if (text.find("damaged") != std::string_view::npos) ++damagedLines;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!input) LLVMFuzzerInitialize(nullptr, nullptr);
  input->write(data, size);
  damagedLines = 0;
  engine::UserDefault store;
  store.setFilePath(input->path());
  if (damagedLines > 0) {
    FUZZ_CHECK(damagedLines == 1);
    FUZZ_CHECK(store.values().empty());
    return 0;
  }
  if (store.values().empty()) return 0;

  // Writing any value back as it is must keep the whole set.
  std::map<std::string, engine::UserDefault::Value> read = store.values();
  const auto& [key, value] = *read.begin();
  if (const bool* b = std::get_if<bool>(&value))
    store.setBoolForKey(key, *b);
  else
    store.setIntegerForKey(key, std::get<int>(value));
  FUZZ_CHECK(store.lastWriteSucceeded());
  engine::UserDefault again;
  again.setFilePath(input->path());
  FUZZ_CHECK(damagedLines == 0);
  FUZZ_CHECK(again.values() == read);
  return 0;
}

#ifdef LOLLY_FUZZ_MUTATOR
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 2 == 0) return size;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t end = text.rfind("end ");
  std::string body = text.substr(0, end);
  uint32_t h = 2166136261u;
  for (unsigned char c : body) {
    h ^= c;
    h *= 16777619u;
  }
  char sum[16];
  std::snprintf(sum, sizeof sum, "end %08x\n", h);
  std::string fixed = body + sum;
  if (fixed.size() > maxSize) return size;
  std::memcpy(data, fixed.data(), fixed.size());
  return fixed.size();
}
#endif
