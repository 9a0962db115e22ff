/*
 * Checks how a Text finds its font, breaks and places its lines, and what the font reports about
 * its glyphs. The fixture copies a system font into a temporary data root under the name the
 * labels ask for and starts an empty scene. Tests add labels to it and read back the laid-out
 * lines. Expected widths are not written down as numbers: they are measured by setting the same
 * string on a single line with the same font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "tests/support/TestPictures.h"

using namespace engine;
using engine::ui::Font;
using engine::ui::FontCache;
using engine::ui::Text;
using engine::ui::TextHAlignment;
using engine::ui::TextLayout;
using engine::ui::TextLine;
using engine::ui::TextVAlignment;

namespace {

// Debian's fonts-liberation; the asset pack ships the same font as "arial.ttf".
constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Tolerance for sums of float widths and heights; values that are copied rather than summed are
// compared exactly below.
constexpr float kSlack = 1e-3f;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked before the copy, which would otherwise throw without saying which package is needed.
    ASSERT_TRUE(std::filesystem::exists(kLiberationSans)) << "install fonts-liberation";
    std::filesystem::copy_file(kLiberationSans, folder.file("arial.ttf"));
    FileUtils::getInstance().setDataRoot(folder.path());
    scene = Scene::create();
    driver.runScene(scene);
  }

  // With the default area the text is as large as its lines need. An area of {width, 0} fixes the
  // width for wrapping and leaves the height to the number of lines.
  Text* text(const std::string& s, Size area = {}) {
    Text* t = Text::create(s, "arial.ttf", 20);
    t->setTextAreaSize(area);
    scene->addChild(t);
    return t;
  }

  // Width of a string set on one line.
  static float widthOf(const Font& font, const std::string& s) {
    // The empty area sets no width limit, so nothing wraps. Only the first line is measured, so
    // the string must not contain a newline; a string that yields no lines measures 0.
    TextLayout one = TextLayout::build(font, s, {}, TextHAlignment::LEFT, TextVAlignment::TOP);
    return one.getLines().empty() ? 0 : one.getLines().front().width;
  }

  static std::vector<std::string> lineTexts(const Text* t) {
    std::vector<std::string> out;
    for (const TextLine& line : t->getLayout().getLines()) out.push_back(line.text);
    return out;
  }

  HeadlessDriver driver;
  testsupport::TempFolder folder;
  Scene* scene = nullptr;
};

// The parameter is the width of the text area.
class TextWrapping : public TextTest, public ::testing::WithParamInterface<float> {};

TEST_P(TextWrapping, LinesBreakBetweenWordsAndFillTheAreaWidthGreedily) {
  const float width = GetParam();
  const std::string s = "The quick brown fox jumps over the lazy dog, again and again and again.";
  Text* t = text(s, {width, 0});
  ASSERT_NE(t->getFont(), nullptr);
  const Font& font = *t->getFont();
  std::vector<std::string> lines = lineTexts(t);
  // Every width in the list below must force at least one break, or the checks between lines would
  // have nothing to test.
  ASSERT_GT(lines.size(), 1u);

  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    EXPECT_LE(t->getLayout().getLines()[i].width, width + kSlack) << line;
    EXPECT_NEAR(t->getLayout().getLines()[i].width, widthOf(font, line), kSlack);
    // The last line has no successor, so the check for greedy filling applies only to the lines
    // before it.
    if (i + 1 < lines.size()) {
      // The next line's first word would not have fitted.
      std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(widthOf(font, line + " " + next), width) << line << " | " << next;
    }
    // The source has single spaces between words, so putting one back at each break has to give
    // the original string: no word lost, doubled or split.
    joined += (i ? " " : "") + line;
  }
  EXPECT_EQ(joined, s);
  // The box keeps the width it was given even if every line is shorter, while its height is the
  // line count times the line height.
  EXPECT_EQ(t->getContentSize().width, width);
  EXPECT_NEAR(t->getContentSize().height, static_cast<float>(lines.size()) * font.getLineHeight(),
              kSlack);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextWrapping, ::testing::Values(90.f, 150.f, 320.f));

TEST_F(TextTest, NewlinesBreakLinesAndBlankLinesCount) {
  Text* t = text("one\ntwo\n\nthree");
  // The blank line has its own entry with empty text and takes a full line height, hence the 4
  // below.
  EXPECT_EQ(lineTexts(t), (std::vector<std::string>{"one", "two", "", "three"}));
  const Font& font = *t->getFont();
  EXPECT_NEAR(t->getContentSize().width, widthOf(font, "three"), kSlack);
  EXPECT_NEAR(t->getContentSize().height, 4 * font.getLineHeight(), kSlack);
  const auto& lines = t->getLayout().getLines();
  // Baselines are measured upwards, so each line's baseline is one line height less than that of
  // the line above it.
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_NEAR(lines[i - 1].baseline - lines[i].baseline, font.getLineHeight(), kSlack);
}

TEST_F(TextTest, AWordWiderThanTheAreaIsBrokenBetweenCharacters) {
  const std::string word = "Supercalifragilistic";
  Text* t = text(word, {60, 0});
  std::vector<std::string> lines = lineTexts(t);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(t->getLayout().getLines()[i].width, 60 + kSlack);
    // Joined without a separator: a break inside a word must neither drop a character nor add a
    // hyphen.
    joined += lines[i];
  }
  EXPECT_EQ(joined, word);
}

TEST_F(TextTest, SpacesAtABreakVanishButLeadingSpacesStay) {
  // The area is exactly as wide as "  indented words", so the first line just fits with its two
  // leading spaces counted. The five spaces at the break belong to neither line. The extra "x"
  // label serves only to get at the font.
  Text* t =
      text("  indented words     here", {widthOf(*text("x")->getFont(), "  indented words"), 0});
  EXPECT_EQ(lineTexts(t), (std::vector<std::string>{"  indented words", "here"}));
}

struct AlignCase {
  TextHAlignment h;
  TextVAlignment v;
};

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, LinesArePlacedInTheBox) {
  const Size box{300, 200};
  Text* t = text("ab\nabcdef", box);
  // Both alignments are set after the text was laid out, so the lines read below must come from a
  // fresh layout.
  t->setTextHorizontalAlignment(GetParam().h);
  t->setTextVerticalAlignment(GetParam().v);
  EXPECT_EQ(t->getContentSize(), box);
  const Font& font = *t->getFont();
  const auto& lines = t->getLayout().getLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const TextLine& line : lines) {
    // The free space on either side of the line; the two gaps and the line's width add up to the
    // 300 of the box.
    float leftGap = line.left;
    float rightGap = box.width - line.left - line.width;
    switch (GetParam().h) {
      case TextHAlignment::LEFT:
        EXPECT_NEAR(leftGap, 0, kSlack);
        break;
      case TextHAlignment::CENTER:
        EXPECT_NEAR(leftGap, rightGap, kSlack);
        break;
      case TextHAlignment::RIGHT:
        EXPECT_NEAR(rightGap, 0, kSlack);
        break;
    }
    ASSERT_FALSE(line.glyphs.empty());
    // Alignment has to move the glyphs as well as the line's recorded edge: the first pen position
    // starts at that edge, and all pens share the baseline.
    EXPECT_NEAR(line.glyphs.front().pen.x, line.left, kSlack);
    for (const auto& glyph : line.glyphs) EXPECT_EQ(glyph.pen.y, line.baseline);
  }
  // The block of text reaches from one ascender above the first baseline down by two line heights,
  // one for each line.
  float blockTop = lines.front().baseline + font.getAscender();
  float blockBottom = blockTop - 2 * font.getLineHeight();
  switch (GetParam().v) {
    case TextVAlignment::TOP:
      EXPECT_NEAR(blockTop, box.height, kSlack);
      break;
    case TextVAlignment::CENTER:
      EXPECT_NEAR(box.height - blockTop, blockBottom, kSlack);
      break;
    case TextVAlignment::BOTTOM:
      EXPECT_NEAR(blockBottom, 0, kSlack);
      break;
  }
}

// Four pairs out of the nine possible; together they use every horizontal and every vertical value
// at least once.
INSTANTIATE_TEST_SUITE_P(Placements, TextAlignment,
                         ::testing::Values(AlignCase{TextHAlignment::LEFT, TextVAlignment::TOP},
                                           AlignCase{TextHAlignment::CENTER,
                                                     TextVAlignment::CENTER},
                                           AlignCase{TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
                                           AlignCase{TextHAlignment::CENTER, TextVAlignment::TOP}));

TEST_F(TextTest, MetricsComeFromTheFontFileAndScaleWithTheSize) {
  Font* small = FontCache::getInstance().getFont("arial.ttf", 20);
  Font* large = FontCache::getInstance().getFont("arial.ttf", 40);
  ASSERT_TRUE(small && large);
  // The same name and size give back the same Font object, so fonts can be compared by pointer.
  EXPECT_EQ(FontCache::getInstance().getFont("arial.ttf", 20), small);
  // Liberation Sans: 2048 units per em, ascender 1854, descender -434, line height 2355.
  EXPECT_NEAR(small->getAscender(), 20 * 1854 / 2048.0, 1e-3);
  // At size 20 the ascender is about 18.105, the descender -4.238 and the line height 22.998. The
  // descender is negative because it lies below the baseline.
  EXPECT_NEAR(small->getDescender(), -20 * 434 / 2048.0, 1e-3);
  EXPECT_NEAR(small->getLineHeight(), 20 * 2355 / 2048.0, 1e-3);
  // Doubling the size doubles the width within the tolerance, which would fail if advances were
  // rounded to whole pixels.
  EXPECT_NEAR(widthOf(*large, "Lolly Lab"), 2 * widthOf(*small, "Lolly Lab"), 1e-3);
  // Shows that each glyph has its own width; in a fixed-width font the two strings would be
  // equally wide.
  EXPECT_GT(widthOf(*small, "WWW"), 2 * widthOf(*small, "iii"));
}

TEST_F(TextTest, GlyphsRenderToCoverageBitmaps) {
  Font* font = FontCache::getInstance().getFont("arial.ttf", 20);
  ASSERT_NE(font, nullptr);
  Font::Bitmap a;
  ASSERT_TRUE(font->renderGlyph(font->getGlyph(U'A').index, 1, a));
  EXPECT_GT(a.width, 8);
  EXPECT_GT(a.rows, 10);
  EXPECT_GT(a.top, 10);  // it stands on the baseline
  // One coverage value per pixel, with no padding at the end of a row.
  EXPECT_EQ(a.coverage.size(), static_cast<size_t>(a.width * a.rows));
  EXPECT_GT(*std::max_element(a.coverage.begin(), a.coverage.end()), 200);
  Font::Bitmap doubled;
  ASSERT_TRUE(font->renderGlyph(font->getGlyph(U'A').index, 2, doubled));
  // The second argument scales the bitmap. Edges fall on different pixel borders at each scale, so
  // the height may be off by up to 2 rows.
  EXPECT_NEAR(doubled.rows, 2 * a.rows, 2);
  Font::Bitmap space;
  // A glyph without ink is still a success, only with an empty bitmap, so callers cannot take
  // empty coverage for a failure.
  ASSERT_TRUE(font->renderGlyph(font->getGlyph(U' ').index, 1, space));
  EXPECT_TRUE(space.coverage.empty());
}

TEST_F(TextTest, Utf8IsDecodedAndBrokenBytesShowAsReplacements) {
  // A two-byte and a three-byte sequence, then a byte that can never occur in UTF-8, then a plain
  // letter: four glyphs in all. The broken byte costs only itself, and decoding resumes at the
  // "z".
  Text* t = text("\xC3\xA9\xE2\x82\xAC\xFFz");
  const auto& glyphs = t->getLayout().getLines().at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].codepoint, U'\u00E9');
  EXPECT_EQ(glyphs[1].codepoint, U'\u20AC');
  EXPECT_EQ(glyphs[2].codepoint, U'\uFFFD');
  EXPECT_EQ(glyphs[3].codepoint, U'z');
  // Glyph index 0 stands for a character the font does not have, so both of these were really
  // found.
  EXPECT_NE(glyphs[0].index, 0u);
  EXPECT_NE(glyphs[1].index, 0u);
  // The line's text holds the replacement character in encoded form, not the broken byte it stands
  // for.
  EXPECT_EQ(t->getLayout().getLines()[0].text, "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBDz");
}

TEST_F(TextTest, MissingFontIsReportedOnceAndShowsNothing) {
  Text* t = Text::create("hello", "nofont.ttf", 20);
  scene->addChild(t);
  EXPECT_EQ(driver.countLogLines("missing file: nofont.ttf"), 1u);
  EXPECT_EQ(t->getFont(), nullptr);
  EXPECT_TRUE(t->getLayout().getLines().empty());
  EXPECT_EQ(t->getContentSize(), (Size{0, 0}));
  // With no font there are no lines to measure, so the content size is just the area. Both setters
  // ask for a new layout, yet the missing file must not be logged again.
  t->setTextAreaSize({70, 50});
  t->setString("hello again");
  driver.advanceFrames(2);
  EXPECT_EQ(t->getContentSize(), (Size{70, 50}));
  EXPECT_EQ(driver.countLogLines("missing file: nofont.ttf"), 1u);
  // The string set while there was no font is kept, and a valid font name lays it out at once:
  // "hello again" does not fit in 70 and takes two lines.
  t->setFontName("arial.ttf");
  EXPECT_NE(t->getFont(), nullptr);
  EXPECT_EQ(lineTexts(t), (std::vector<std::string>{"hello", "again"}));
  EXPECT_EQ(driver.findByClass("Text").size(), 1u);
}

TEST_F(TextTest, EmptyTextLooksUpNoFont) {
  Text* t = Text::create("", "nofont.ttf", 20);
  EXPECT_EQ(t->getContentSize(), (Size{0, 0}));
  // An empty string needs no glyphs, so the missing file is never looked for and never reported.
  EXPECT_FALSE(driver.hasLogLine("missing file: nofont.ttf"));
}

}  // namespace
