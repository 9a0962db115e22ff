/*
 * Lays a string out again when its text, font, area or alignment changes, and takes its content
 * size from the result. The setters lead to relayout(), which looks up the font when first needed;
 * without text or font the layout is empty and the box keeps only the positive area dimensions.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontCache.h"

namespace engine::ui {

Text::~Text() = default;

Text* Text::create() { return createNode<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
  Text* label = create();
  if (!label) return nullptr;
  // Set directly so that setString() does the only layout, with the final font.
  label->fontName_ = fontFile;
  label->fontSize_ = fontSize;
  label->setString(text);
  return label;
}

void Text::setString(const std::string& text) {
  text_ = text;
  relayout();
}

void Text::setFontName(const std::string& file) {
  if (file == fontName_) return;
  fontName_ = file;
  fontChanged();
}

void Text::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  fontChanged();
}

void Text::fontChanged() {
  font_.reset();
  fontResolved_ = false;
  relayout();
}

void Text::setTextAreaSize(Size size) {
  area_ = size;
  relayout();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  hAlignment_ = alignment;
  relayout();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  vAlignment_ = alignment;
  relayout();
}

void Text::relayout() {
  if (!text_.empty() && !fontResolved_) {
    // Set even if the lookup yields null, so later text changes do not repeat it.
    fontResolved_ = true;
    font_ = FontCache::getInstance().getFont(fontName_, fontSize_);
  }
  if (font_ && !text_.empty()) {
    layout_ = TextLayout::build(*font_, text_, area_, hAlignment_, vAlignment_);
    setContentSize(layout_.getSize());
  } else {
    layout_ = TextLayout();
    setContentSize({area_.width > 0 ? area_.width : 0, area_.height > 0 ? area_.height : 0});
  }
}

}  // namespace engine::ui
