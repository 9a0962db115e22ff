// The ad configuration: "key = value" lines. Whatever the text, parse() either refuses it with a
// reason and leaves the settings alone, or gives settings a children's build can run with.
#include <string>

#include "ads/AdConfig.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ads::AdConfig config;
  config.reviewMinLaunches = -1;
  std::string error;
  if (!ads::AdConfig::parse(text, config, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(config.reviewMinLaunches == -1);
  } else {
    FUZZ_CHECK(config.reviewMinLaunches >= 1);
    for (const auto& [name, unit] : config.admobUnits) {
      FUZZ_CHECK(!name.empty());
      FUZZ_CHECK(name.find_first_of(" \t") == std::string::npos);
    }
  }
  ads::AdConfig fallback = ads::AdConfig::fromText(text, "ads.conf");
  FUZZ_CHECK(fallback.reviewMinLaunches >= 1);
  return 0;
}
