// Each picture file is looked up and measured once; later requests share the same texture.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  // The texture of a picture found through the file search list, or null (with the log line
  // "missing file: NAME" the first time) when there is no such readable picture.
  Texture2D* addImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
