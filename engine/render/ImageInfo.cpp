#include "engine/render/ImageInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

ImageInfo pngInfo(std::ifstream& in) {
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (header[i] != kSignature[i]) return {};
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return {};
  uint32_t width = be32(header + 16);
  uint32_t height = be32(header + 20);
  // A PNG is 1 to 2^31 - 1 pixels on each side.
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return {};
  return {static_cast<int>(width), static_cast<int>(height), true};
}

// Walks the markers up to the first frame header the way libjpeg reads them, so that the size
// told here is the size the decoder gives: bytes before a marker and fill bytes are skipped,
// restart markers carry no length, and a marker libjpeg refuses before the frame ends the walk.
ImageInfo jpegInfo(std::ifstream& in) {
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  size_t i = 2;
  while (true) {
    while (i < data.size() && data[i] != 0xFF) ++i;
    while (i < data.size() && data[i] == 0xFF) ++i;
    if (i >= data.size()) return {};
    unsigned char marker = data[i++];
    bool noLength = marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
    if (noLength) continue;
    // Baseline, extended, progressive and the two arithmetic-coded frames libjpeg decodes.
    bool frame =
        marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
    // Huffman and arithmetic tables, quantisation, line count, restart interval, APPn, comment.
    bool segment = marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
                   (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
    if (!frame && !segment) return {};
    if (i + 2 > data.size()) return {};
    size_t length = (size_t{data[i]} << 8) | data[i + 1];
    if (frame) {
      if (i + 7 > data.size()) return {};
      int h = (data[i + 3] << 8) | data[i + 4];
      int w = (data[i + 5] << 8) | data[i + 6];
      return {w, h, w > 0 && h > 0};
    }
    i += std::max<size_t>(length, 2);
  }
}

}  // namespace

ImageInfo readImageInfo(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  unsigned char magic[2];
  if (!in.read(reinterpret_cast<char*>(magic), 2)) return {};
  in.seekg(0);
  if (magic[0] == 0x89 && magic[1] == 'P') return pngInfo(in);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegInfo(in);
  return {};
}

}  // namespace engine
