/*
 * Builds a whole WAV image in memory: a 44-byte header, then the samples in stored order, with
 * every number passing through the little-endian helpers.
 */
#include "tools/assetgen/sound/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// Low half goes first, so 0x11223344 comes out as 44 33 22 11.
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string encodeWav(const Sound& sound) {
  const uint16_t channels = static_cast<uint16_t>(sound.channels);
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, Sound::kRate);
  put32(out, Sound::kRate * channels * 2u);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : sound.samples) {
    // Clamping before scaling keeps loud samples from wrapping in 16 bits: 1.5 gives 32767, -1.5
    // gives -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace assetgen
