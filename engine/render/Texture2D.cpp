#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::createWithFile(const std::string& name, const std::string& path, int width,
                                     int height) {
  auto* texture = new Texture2D();
  texture->name_ = name;
  texture->path_ = path;
  texture->width_ = width;
  texture->height_ = height;
  texture->autorelease();
  return texture;
}

Texture2D::~Texture2D() = default;

}  // namespace engine
