// The two Liberation Sans faces every lettered picture is drawn with, loaded once through FreeType
// and shared by all painting threads.
#pragma once

#include <cairo.h>

#include <mutex>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace assetgen {

enum class FontWeight { Regular, Bold };

class FontLibrary {
 public:
  FontLibrary(const std::string& regularPath, const std::string& boldPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when a font file could not be loaded; faces are then null.
  bool ok() const { return regular_ != nullptr && bold_ != nullptr; }
  cairo_font_face_t* face(FontWeight weight) const {
    return weight == FontWeight::Bold ? bold_ : regular_;
  }
  // Held while cairo turns text into outlines: one FreeType face serves every thread.
  std::mutex& glyphLock() const { return glyphLock_; }

 private:
  cairo_font_face_t* load(const std::string& path);

  FT_Library library_ = nullptr;
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
  mutable std::mutex glyphLock_;
};

}  // namespace assetgen
