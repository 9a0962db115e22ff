// Decoded pictures: PNG (any colour type and depth) and JPEG files become 8-bit RGBA with the
// colour premultiplied by alpha, top row first; and PNG files written back with straight alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
 public:
  // Decodes a PNG or JPEG file; false (and an empty image) when it cannot be read or is more
  // than 8192 pixels on a side.
  bool load(const std::string& path);
  // Writes the pixels as an 8-bit RGBA PNG, un-premultiplying them; false on failure. The file
  // is replaced atomically: a failed write leaves an older file of that name whole.
  bool savePng(const std::string& path) const;
  // The same, saying why it failed.
  bool savePng(const std::string& path, std::string& error) const;

  // Takes premultiplied RGBA pixels, top row first.
  void assign(int width, int height, std::vector<uint8_t> rgba);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  static void premultiply(std::vector<uint8_t>& rgba);
  static void unpremultiply(std::vector<uint8_t>& rgba);

 private:
  bool loadPng(const std::string& path);
  bool loadJpeg(const std::string& path);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
