// Breaks a UTF-8 text into lines and places every glyph, for a Text widget and for the renderer
// that draws it. Lines break at '\n' and, with a wrap width, before a word that would run past it
// (a word wider than the whole width is broken between characters); spaces at a break vanish.
// Positions are design units in the text box's own space: origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Font.h"

namespace engine::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct PlacedGlyph {
  char32_t codepoint = 0;
  uint32_t index = 0;  // the font's glyph number, for Font::renderGlyph
  Vec2 pen;            // where the glyph's origin sits on its line's baseline
};

struct TextLine {
  std::string text;  // the line's characters, UTF-8, without the spaces at a break
  float left = 0;    // x of the line's first pen position (after alignment)
  float width = 0;   // advance width of the line
  float baseline = 0;
  std::vector<PlacedGlyph> glyphs;
};

class TextLayout {
 public:
  TextLayout() = default;
  // `area` sides that are positive fix the box (the width is then the wrap width); the others
  // fit the lines. Alignment places the lines inside the box.
  static TextLayout build(const Font& font, std::string_view utf8, Size area, TextHAlignment h,
                          TextVAlignment v);

  const std::vector<TextLine>& getLines() const { return lines_; }
  // The text box.
  Size getSize() const { return size_; }
  float getLineHeight() const { return lineHeight_; }

 private:
  std::vector<TextLine> lines_;
  Size size_;
  float lineHeight_ = 0;
};

}  // namespace engine::ui
