/*
 * Resolves a name to a full path and keeps one font for each pair of path and size, holding a
 * reference to each.
 */
#include "engine/ui/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::ui {

FontCache& FontCache::getInstance() {
  static FontCache instance;
  return instance;
}

Font* FontCache::getFont(const std::string& name, float size) {
  if (!(size > 0)) return nullptr;
  std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (!path.empty()) {
    auto key = std::make_pair(path, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Only successes are stored, so an unusable file is tried again, and warned about again, on
    // each request.
    if (Font* font = Font::createWithFile(path, size)) {
      fonts_[key] = font;
      return font;
    }
  }
  warn("missing file: %s", name.c_str());
  return nullptr;
}

}  // namespace engine::ui
