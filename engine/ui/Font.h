// One TrueType font file at one size, through FreeType. Sizes and positions are design units (the
// size is the em height, as a pixel size would be at content scale 1). Metrics are unhinted, so
// a layout is the same at every resolution the renderer draws it at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::ui {

class Font : public Ref {
 public:
  struct Glyph {
    uint32_t index = 0;  // the font's glyph number (0: the font has no such character)
    float advance = 0;   // pen movement after the glyph
  };
  // 8-bit coverage of one glyph, rows top first. `left` and `top` place its top-left corner
  // relative to the pen on the baseline (y up), in pixels of `scale` per design unit.
  struct Bitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
  };

  // Null when FreeType cannot open the file or the size is not positive.
  static Font* createWithFile(const std::string& path, float size);

  float getSize() const { return size_; }
  // Above the baseline (positive) and below it (negative).
  float getAscender() const { return ascender_; }
  float getDescender() const { return descender_; }
  // Baseline to baseline.
  float getLineHeight() const { return lineHeight_; }
  const std::string& getPath() const { return path_; }

  const Glyph& getGlyph(char32_t codepoint) const;
  // Extra pen movement between two glyphs (usually negative or zero).
  float getKerning(uint32_t leftGlyph, uint32_t rightGlyph) const;
  // Renders a glyph at `scale` pixels per design unit; false when FreeType fails.
  bool renderGlyph(uint32_t glyphIndex, float scale, Bitmap& out) const;

 protected:
  ~Font() override;

 private:
  struct Face;
  Font() = default;

  std::unique_ptr<Face> face_;
  std::string path_;
  float size_ = 0;
  float ascender_ = 0;
  float descender_ = 0;
  float lineHeight_ = 0;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine::ui
