#include "engine/render/ImageInfo.h"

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
  return {static_cast<int>(be32(header + 16)), static_cast<int>(be32(header + 20)), true};
}

// Walks the JPEG segments up to the first start-of-frame marker.
ImageInfo jpegInfo(std::ifstream& in) {
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  size_t i = 2;
  while (i + 9 < data.size()) {
    if (data[i] != 0xFF) return {};
    unsigned char marker = data[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    size_t length = (size_t{data[i + 2]} << 8) | data[i + 3];
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      int h = (data[i + 5] << 8) | data[i + 6];
      int w = (data[i + 7] << 8) | data[i + 8];
      return {w, h, w > 0 && h > 0};
    }
    i += 2 + length;
  }
  return {};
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
