// A sound as the synthesiser builds it: interleaved float samples in -1..1 at 44.1 kHz.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct Sound {
  static constexpr int kRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / kRate; }
};

}  // namespace assetgen
