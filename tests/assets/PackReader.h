// Reads the built asset pack for the pack tests: file access, and independent decoders for the
// headers, pixels and samples of its pictures and sounds (libpng, libjpeg, libmpg123, and the MP3
// and WAV layouts).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packtest {

// The pack folder: LOLLY_ASSET_DIR from the environment, else the one the build generated.
std::filesystem::path packDir();
// The whole file, or an empty string when it cannot be read.
std::string readFile(const std::filesystem::path& path);

struct Image {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, row after row

  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct PngHeader {
  bool ok = false;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
};
PngHeader readPngHeader(const std::string& bytes);
Image decodePng(const std::string& bytes);

struct JpegHeader {
  bool ok = false;
  int width = 0;
  int height = 0;
  int components = 0;
};
JpegHeader readJpegHeader(const std::string& bytes);

// Walks every MPEG audio frame of the file (after an optional ID3v2 tag).
struct Mp3Info {
  bool ok = false;  // every byte belongs to a valid MPEG-1 Layer III frame
  int frames = 0;
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;
};
Mp3Info scanMp3(const std::string& bytes);

struct WavInfo {
  bool ok = false;  // RIFF/WAVE with a PCM fmt chunk and a data chunk that fits the file
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  double seconds = 0;
  double peak = 0;             // loudest sample, 0..1 of full scale
  std::vector<float> samples;  // interleaved, -1..1
};
WavInfo readWav(const std::string& bytes);

// What a player's decoder gives for an MP3: every sample of every frame, encoder delay included.
struct DecodedMp3 {
  bool ok = false;
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved, -1..1
};
DecodedMp3 decodeMp3(const std::string& bytes);

}  // namespace packtest
