// A text in a TrueType font (a file found through the file search list, such as "arial.ttf") at a
// size in design units, with an optional text area: a positive area width wraps the lines at it,
// a positive area height fixes the box's height, and the alignments place the lines in the box.
// The content size is the box. The widget lays the text out; the renderer draws the glyphs of
// getLayout() with getFont() in getTextColor(). A missing font logs "missing file: NAME" once per
// font change and shows nothing.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
 public:
  // "arial.ttf" at size 10, white, no text area.
  static Text* create();
  static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
  std::string getDescription() const override { return "Text"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& file);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextAreaSize(Size size);
  Size getTextAreaSize() const { return area_; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }
  void setTextColor(Color4B color) { textColor_ = color; }
  Color4B getTextColor() const { return textColor_; }

  // Null until there is text to lay out, and when the font file is missing.
  Font* getFont() const { return font_.get(); }
  // Lines and glyph positions in the text's own space (origin at the box's bottom-left).
  const TextLayout& getLayout() const { return layout_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ~Text() override;

 private:
  void fontChanged();
  void relayout();

  std::string text_;
  std::string fontName_ = "arial.ttf";
  float fontSize_ = 10;
  Size area_;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  Color4B textColor_;
  RefPtr<Font> font_;
  // The font is looked up when there is first something to lay out after a change.
  bool fontResolved_ = false;
  TextLayout layout_;
};

}  // namespace engine::ui
