/*
 * Opens a face through FreeType and answers layout questions from its unscaled font units,
 * multiplied by one factor to give design units. Only renderGlyph() sets a pixel size on the face,
 * so rendering at some scale does not disturb advances or kerning. The faces share one library
 * object, which each of them keeps alive. Glyph lookups are remembered per code point for the life
 * of the font.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstring>

namespace engine::ui {
namespace {

// One FreeType library for all faces; it lives while any font does.
struct Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

std::shared_ptr<Library> sharedLibrary() {
  // A weak pointer, so this variable does not keep the library open: it closes with its last face,
  // and the next font starts a new one.
  static std::weak_ptr<Library> shared;
  std::shared_ptr<Library> library = shared.lock();
  if (!library) {
    library = std::make_shared<Library>();
    shared = library;
  }
  return library;
}

}  // namespace

struct Font::Face {
  // FreeType needs a face closed before its library. The destructor's body does that first, and
  // this reference is dropped only afterwards.
  std::shared_ptr<Library> library;
  FT_Face handle = nullptr;
  float unitsToDesign = 0;  // design units per font unit at the font's size
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

Font::~Font() = default;

Font* Font::createWithFile(const std::string& path, float size) {
  // Written as a negation so that NaN is refused as well.
  if (!(size > 0)) return nullptr;
  auto face = std::make_unique<Face>();
  face->library = sharedLibrary();
  if (!face->library->handle) return nullptr;
  if (FT_New_Face(face->library->handle, path.c_str(), 0, &face->handle) != 0) {
    // Leaves nothing for the destructor to close after a failed open.
    face->handle = nullptr;
    return nullptr;
  }
  FT_Face ft = face->handle;
  // Bitmap-only fonts are refused, and so is a zero em, which the factor below divides by.
  // Returning here closes the face.
  if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) return nullptr;
  FT_Select_Charmap(ft, FT_ENCODING_UNICODE);

  auto* font = new Font();
  font->path_ = path;
  font->size_ = size;
  // With 1000 units per em and a size of 20 the factor is 0.02, so an ascender of 800 becomes 16
  // and a descender of -200 becomes -4.
  face->unitsToDesign = size / static_cast<float>(ft->units_per_EM);
  font->ascender_ = static_cast<float>(ft->ascender) * face->unitsToDesign;
  font->descender_ = static_cast<float>(ft->descender) * face->unitsToDesign;
  font->lineHeight_ = static_cast<float>(ft->height) * face->unitsToDesign;
  font->face_ = std::move(face);
  font->autorelease();
  return font;
}

const Font::Glyph& Font::getGlyph(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  FT_Face ft = face_->handle;
  glyph.index = FT_Get_Char_Index(ft, codepoint);
  FT_Fixed advance = 0;
  // When FreeType gives no advance the glyph keeps 0, and that result is remembered too.
  if (FT_Get_Advance(ft, glyph.index, FT_LOAD_NO_SCALE, &advance) == 0)
    glyph.advance = static_cast<float>(advance) * face_->unitsToDesign;
  // References into an unordered_map survive later insertions, so a returned glyph stays valid
  // while the font lives.
  return glyphs_.emplace(codepoint, glyph).first->second;
}

float Font::getKerning(uint32_t leftGlyph, uint32_t rightGlyph) const {
  FT_Face ft = face_->handle;
  // Glyph 0 stands for a missing character, so it takes part in no pair.
  if (!FT_HAS_KERNING(ft) || leftGlyph == 0 || rightGlyph == 0) return 0;
  FT_Vector kerning{};
  if (FT_Get_Kerning(ft, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
  return static_cast<float>(kerning.x) * face_->unitsToDesign;
}

bool Font::renderGlyph(uint32_t glyphIndex, float scale, Bitmap& out) const {
  FT_Face ft = face_->handle;
  // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is one pixel: size 20 at scale
  // 1.5 is 30 pixels, passed as 1920.
  auto charSize = static_cast<FT_F26Dot6>(std::lround(size_ * scale * 64));
  if (charSize <= 0 || FT_Set_Char_Size(ft, 0, charSize, 72, 72) != 0) return false;
  if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bitmap.width);
  out.rows = static_cast<int>(bitmap.rows);
  out.left = ft->glyph->bitmap_left;
  out.top = ft->glyph->bitmap_top;
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows), 0);
  for (int row = 0; row < out.rows; ++row) {
    // FreeType's rows may be padded, so the source steps by pitch while the output is packed at
    // exactly its width.
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width),
                src, static_cast<size_t>(out.width));
  }
  return true;
}

}  // namespace engine::ui
