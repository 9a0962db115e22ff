// A picture known to the engine: its name, where it was found and its pixel size. The renderer
// decodes and uploads the pixels on first use and keeps its GPU handle here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  // A texture of a picture file whose size has been read from its header.
  static Texture2D* createWithFile(const std::string& name, const std::string& path, int width,
                                   int height);

  const std::string& getName() const { return name_; }
  const std::string& getPath() const { return path_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  uint32_t getGLName() const { return glName_; }
  void setGLName(uint32_t name) { glName_ = name; }

 protected:
  Texture2D() = default;
  ~Texture2D() override;

  std::string name_;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  uint32_t glName_ = 0;
};

}  // namespace engine
