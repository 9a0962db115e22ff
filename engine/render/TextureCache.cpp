#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageInfo.h"

namespace engine {

Texture2D* TextureCache::addImage(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
  std::string path = FileUtils::getInstance().fullPathForFilename(name);
  ImageInfo info = path.empty() ? ImageInfo{} : readImageInfo(path);
  if (!info.valid) {
    if (reportedMissing_.insert(name).second) warn("missing file: %s", name.c_str());
    return nullptr;
  }
  Texture2D* texture = Texture2D::createWithFile(name, path, info.width, info.height);
  textures_[name] = texture;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
