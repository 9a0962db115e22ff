// Reads a picture's pixel size from its PNG or JPEG header without decoding it, so that nodes know
// their sizes before (or without) a renderer.
#pragma once

#include <string>

namespace engine {

struct ImageInfo {
  int width = 0;
  int height = 0;
  bool valid = false;
};

ImageInfo readImageInfo(const std::string& path);

}  // namespace engine
