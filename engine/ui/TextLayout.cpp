/*
 * Turns UTF-8 into positioned lines in two stages. build() decodes the text, splits it at newlines
 * and lets breakParagraph() choose each line's range, which place() fills with pens counted from
 * 0. Once the widths of all lines are known, build() fixes the box and moves the pens to their
 * aligned places. Breaking and placing must add up advances and kerning in the same way, or lines
 * would miss the wrap width they were measured against.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Malformed bytes become U+FFFD, one per byte.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow and gives the top bits; each
    // continuation adds six more. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    size_t extra = 0;
    char32_t cp = lead;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else if (lead >= 0x80) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The lead and its continuation bytes must all lie inside the string before any of them is
    // read.
    bool whole = s.size() - i > extra;
    for (size_t k = 1; whole && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      whole = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!whole) {
      out.push_back(kReplacement);
      // Skips the lead byte alone, so a valid character right behind a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The reverse of decodeUtf8() for one code point: 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool isSpace(char32_t cp) { return cp == U' '; }

// Pen positions of [begin, end) from 0; returns the advance width.
float place(const Font& font, const std::u32string& text, size_t begin, size_t end,
            TextLine& line) {
  float x = 0;
  uint32_t previous = 0;
  for (size_t i = begin; i < end; ++i) {
    const Font::Glyph& glyph = font.getGlyph(text[i]);
    // Glyph index 0 doubles as "no previous glyph", so no kerning is asked for at the line start
    // or after glyph 0. Kerning moves the pen and thus counts in the returned width.
    if (previous) x += font.getKerning(previous, glyph.index);
    line.glyphs.push_back({text[i], glyph.index, {x, 0}});
    appendUtf8(line.text, text[i]);
    x += glyph.advance;
    previous = glyph.index;
  }
  return x;
}

// Greedy breaking of one paragraph (no '\n' in it).
void breakParagraph(const Font& font, const std::u32string& text, float wrapWidth,
                    std::vector<TextLine>& lines) {
  const size_t n = text.size();
  if (n == 0) {
    // An empty paragraph still takes up a line, which keeps blank lines in the text.
    lines.emplace_back();
    return;
  }
  size_t start = 0;
  // With a wrap width of 50 and unkerned characters 10 wide, "aaa bbb" reaches 50 at the first b;
  // the second would make 60, so the line ends at the space run with width 30 and the next starts
  // at the first b.
  while (start < n) {
    size_t end = n;
    size_t next = n;
    size_t spaceRun = std::u32string::npos;  // where the last space run of the line begins
    float x = 0;
    uint32_t previous = 0;
    for (size_t i = start; i < n; ++i) {
      const Font::Glyph& glyph = font.getGlyph(text[i]);
      float advance = glyph.advance + (previous ? font.getKerning(previous, glyph.index) : 0);
      previous = glyph.index;
      if (isSpace(text[i])) {
        // Spaces at the line start are no break point, since breaking there would give an empty
        // line. Spaces widen x but are not tested against the wrap width themselves.
        if (i > start && !isSpace(text[i - 1])) spaceRun = i;
        x += advance;
        continue;
      }
      // The i > start test keeps at least one character on a line, however narrow the width;
      // without it the outer loop could stop advancing.
      if (wrapWidth > 0 && i > start && x + advance > wrapWidth) {
        if (spaceRun != std::u32string::npos) {
          end = spaceRun;
          next = spaceRun;
          while (next < n && isSpace(text[next])) ++next;
        } else {
          end = next = i;
        }
        break;
      }
      x += advance;
    }
    while (end > start && isSpace(text[end - 1])) --end;
    TextLine line;
    line.width = place(font, text, start, end, line);
    lines.push_back(std::move(line));
    start = next;
  }
}

}  // namespace

TextLayout TextLayout::build(const Font& font, std::string_view utf8, Size area, TextHAlignment h,
                             TextVAlignment v) {
  TextLayout layout;
  layout.lineHeight_ = font.getLineHeight();
  std::u32string text = decodeUtf8(utf8);
  std::replace(text.begin(), text.end(), U'\t', U' ');
  // Dropping '\r' makes "\r\n" count as one line break.
  std::erase(text, U'\r');
  if (!text.empty()) {
    size_t begin = 0;
    while (true) {
      size_t newline = text.find(U'\n', begin);
      // On the last paragraph newline is npos and substr() clamps the length to what is left. A
      // text ending in '\n' gives a final empty line, while an empty text gives no line.
      std::u32string paragraph = text.substr(begin, newline - begin);
      breakParagraph(font, paragraph, area.width, layout.lines_);
      if (newline == std::u32string::npos) break;
      begin = newline + 1;
    }
  }

  float widest = 0;
  for (const TextLine& line : layout.lines_) widest = std::max(widest, line.width);
  float blockHeight = static_cast<float>(layout.lines_.size()) * layout.lineHeight_;
  layout.size_ = {area.width > 0 ? area.width : widest,
                  area.height > 0 ? area.height : blockHeight};

  // The top edge of the block of lines. For a box 100 high and a block of 40 it is 100, 70 or 40
  // for TOP, CENTER and BOTTOM.
  float top = v == TextVAlignment::TOP      ? layout.size_.height
              : v == TextVAlignment::CENTER ? (layout.size_.height + blockHeight) / 2
                                            : blockHeight;
  float share = h == TextHAlignment::LEFT ? 0 : h == TextHAlignment::CENTER ? 0.5f : 1;
  float baseline = top - font.getAscender();
  for (TextLine& line : layout.lines_) {
    // The share of the free width that goes to the left: 40 free units give 0, 20 or 40. A line
    // wider than a fixed box gets a negative left unless it is left-aligned.
    line.left = (layout.size_.width - line.width) * share;
    line.baseline = baseline;
    for (PlacedGlyph& glyph : line.glyphs) glyph.pen = {glyph.pen.x + line.left, baseline};
    baseline -= layout.lineHeight_;
  }
  return layout;
}

}  // namespace engine::ui
