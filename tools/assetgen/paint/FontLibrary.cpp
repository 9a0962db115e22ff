/*
 * Opens FreeType and loads two font files as cairo faces, leaving null for whatever fails. Each
 * cairo face carries its FreeType face as user data, and the FreeType library has to outlive both.
 */
#include "tools/assetgen/paint/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {
namespace {

const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

FontLibrary::FontLibrary(const std::string& regularPath, const std::string& boldPath) {
  if (FT_Init_FreeType(&library_) != 0) {
    // With no library, load is never called and ok() stays false.
    library_ = nullptr;
    return;
  }
  regular_ = load(regularPath);
  bold_ = load(boldPath);
}

FontLibrary::~FontLibrary() {
  if (regular_) cairo_font_face_destroy(regular_);
  if (bold_) cairo_font_face_destroy(bold_);
  // Cairo keeps recently used faces in its caches; emptying them hands the FreeType faces back
  // before the library goes.
  cairo_debug_reset_static_data();
  if (library_) FT_Done_FreeType(library_);
}

cairo_font_face_t* FontLibrary::load(const std::string& path) {
  if (!library_) return nullptr;
  FT_Face ftFace = nullptr;
  if (FT_New_Face(library_, path.c_str(), 0, &ftFace) != 0) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  // Once tied, the FreeType face goes when cairo drops the font face. If the tie fails, it is
  // released by hand, after the cairo face built on it.
  if (cairo_font_face_set_user_data(face, &kFaceKey, ftFace, releaseFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ftFace);
    return nullptr;
  }
  return face;
}

}  // namespace assetgen
