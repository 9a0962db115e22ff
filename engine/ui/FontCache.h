// Fonts by file name and size: each TrueType file found through the file search list is opened
// once per size and shared by every text that uses it.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/ui/Font.h"

namespace engine::ui {

class FontCache {
 public:
  static FontCache& getInstance();

  // The font of a file ("arial.ttf") at a size in design units, or null with the log line
  // "missing file: NAME" when the file cannot be found or is no usable font. Null, silently, for
  // a size that is not positive.
  Font* getFont(const std::string& name, float size);
  void removeAllFonts() { fonts_.clear(); }
  size_t size() const { return fonts_.size(); }

 private:
  // Keyed by the file's full path, so two names of one file share the font.
  std::map<std::pair<std::string, float>, RefPtr<Font>> fonts_;
};

}  // namespace engine::ui
