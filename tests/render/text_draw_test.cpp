/*
 * Draws text and compares the frame with what the font and the layout say should be there. The
 * fixture copies a system font next to the test pictures and starts an empty scene; text() adds
 * labels to it, and after frame() the helpers count pixels, box the ink or compare a glyph with
 * the font's own bitmap. Most checks use black text on a white clear colour, so a pixel's red
 * channel directly gives its ink. Colour checks draw on the default black background instead.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;
using engine::ui::Text;

namespace {

// Debian's fonts-liberation; the asset pack ships the same font as "arial.ttf".
constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

class TextDrawTest : public PixelTest {
 protected:
  // The font must be in place before a test creates a text with it. A fatal failure here makes
  // googletest skip the test body, so tests can rely on scene_ being set.
  void SetUp() override {
    PixelTest::SetUp();
    ASSERT_TRUE(std::filesystem::exists(kLiberationSans)) << "install fonts-liberation";
    std::filesystem::copy_file(kLiberationSans, pictures_.file("arial.ttf"));
    scene_ = Scene::create();
    driver_.runScene(scene_);
  }

  Text* text(const std::string& s, float size, Vec2 at) {
    Text* t = Text::create(s, "arial.ttf", size);
    t->setPosition(at);
    scene_->addChild(t);
    return t;
  }

  // Frame pixels inside `box` for which `test` holds.
  template <class Test>
  int count(Rect box, Test test) const {
    // Samples sit half a pixel inside the box and one apart: a box from 0 to 3 is read at 0.5, 1.5
    // and 2.5.
    int n = 0;
    for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); ++y)
      for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); ++x)
        if (test(at(x, y))) ++n;
    return n;
  }
  static bool dark(Rgba c) { return c.r < 128; }
  // Also catches the faint edge pixels that dark() passes over, which matters when looking for
  // stray ink.
  static bool notWhite(Rgba c) { return c.r < 250 || c.g < 250 || c.b < 250; }

  // The smallest box around the pixels for which `test` holds, in `area`.
  template <class Test>
  Rect extent(Rect area, Test test) const {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (float y = area.getMinY() + 0.5f; y < area.getMaxY(); ++y)
      for (float x = area.getMinX() + 0.5f; x < area.getMaxX(); ++x)
        if (test(at(x, y))) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // Without a hit the bounds keep their starting values, and the result is an empty rectangle.
    if (maxX < minX) return {};
    // The bounds are pixel centres, so 1 is added to count whole pixels: hits from 10.5 to 14.5
    // are 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
  }

  // Where the font's own bitmap of a glyph of the first line lands with its pen on whole pixels.
  struct Inked {
    ui::Font::Bitmap bitmap;
    float left = 0, top = 0;
    // Bitmap rows run down from top while y grows upwards, so the box reaches from top - rows to
    // top.
    bool covers(float x, float y) const {
      return x >= left && x < left + static_cast<float>(bitmap.width) && y <= top &&
             y > top - static_cast<float>(bitmap.rows);
    }
  };
  Inked inked(const Text* t, size_t index) const {
    const ui::PlacedGlyph& glyph = t->getLayout().getLines().at(0).glyphs.at(index);
    Inked out;
    EXPECT_TRUE(t->getFont()->renderGlyph(glyph.index, 1, out.bitmap));
    // Only the pen goes through the node's transform, not the bitmap, so this holds for texts that
    // are neither turned nor scaled. A pen at 200.37 rounds to 200, and the bitmap's own offsets
    // are added after that.
    Vec2 pen = t->getNodeToWorldTransform().apply(glyph.pen);
    out.left = std::round(pen.x) + static_cast<float>(out.bitmap.left);
    out.top = std::round(pen.y) + static_cast<float>(out.bitmap.top);
    return out;
  }
  // The largest difference between the frame and the font's bitmap of one glyph, black on
  // white, leaving out pixels the line's other glyphs may cover too.
  int worstGlyphError(const Text* t, size_t index) const {
    const Inked glyph = inked(t, index);
    // An empty bitmap would leave the loops nothing to compare and pass as error 0. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_GT(glyph.bitmap.width * glyph.bitmap.rows, 200);
    std::vector<Inked> others;
    for (size_t i = 0; i < t->getLayout().getLines().at(0).glyphs.size(); ++i)
      if (i != index) others.push_back(inked(t, i));
    int worst = 0;
    for (int row = 0; row < glyph.bitmap.rows; ++row)
      for (int col = 0; col < glyph.bitmap.width; ++col) {
        float x = glyph.left + static_cast<float>(col) + 0.5f;
        float y = glyph.top - static_cast<float>(row) - 0.5f;
        if (std::any_of(others.begin(), others.end(),
                        [&](const Inked& o) { return o.covers(x, y); }))
          continue;
        // Black at a given coverage darkens white by that much: 255 gives 0, 64 gives 191.
        int expected =
            255 - glyph.bitmap.coverage[static_cast<size_t>(row * glyph.bitmap.width + col)];
        worst = std::max(worst, std::abs(at(x, y).r - expected));
      }
    return worst;
  }

  Scene* scene_ = nullptr;
};

TEST_F(TextDrawTest, ALineDrawsDarkGlyphsInsideItsBoxAndNothingAroundIt) {
  renderer().setClearColor({1, 1, 1, 1});
  Text* t = text("Lolli Lab", 40, {310.3f, 600.6f});
  t->setTextColor({0, 0, 0, 255});
  frame();
  Rect box = t->getBoundingBox();
  ASSERT_GT(box.size.width, 100);
  int inside = count(box, dark);
  EXPECT_GT(inside, 300);
  // A glyph drawn as a solid block would fill more than half of the box.
  EXPECT_LT(inside, box.size.width * box.size.height / 2);
  // The margin is a whole number of pixels, so both counts sample the same points inside the box
  // and equal counts mean no ink in the margin.
  Rect around{box.getMinX() - 30, box.getMinY() - 30, box.size.width + 60, box.size.height + 60};
  EXPECT_EQ(count(around, notWhite), count(box, notWhite)) << "ink outside the text's box";
  // No letter here reaches below the baseline, so the ink starts on it.
  const ui::TextLine& line = t->getLayout().getLines().at(0);
  float baseline = t->getNodeToWorldTransform().apply(Vec2{0, line.baseline}).y;
  Rect ink = extent(box, dark);
  EXPECT_NEAR(ink.getMinY(), baseline, 1.5f);
  EXPECT_NEAR(ink.getMinX(), t->getNodeToWorldTransform().apply(Vec2{line.left, 0}).x, 4);
}

TEST_F(TextDrawTest, AGlyphIsItsFontBitmapPixelForPixel) {
  renderer().setClearColor({1, 1, 1, 1});
  // The fractional position is deliberate: glyphs must still land on whole pixels, or the edges of
  // the W would blur.
  Text* t = text("W", 48, {200.37f, 500.81f});
  t->setTextColor({0, 0, 0, 255});
  frame();
  EXPECT_LE(worstGlyphError(t, 0), 3) << "blurred or shifted";
}

// Letters this big fill the atlas after a few dozen; it starts over and still draws each text.
TEST_F(TextDrawTest, GlyphsStayRightWhileTheAtlasGrowsAndStartsOver) {
  renderer().setClearColor({1, 1, 1, 1});
  Text* t = text("", 280, {310, 550});
  t->setTextColor({0, 0, 0, 255});
  std::u32string letters =
      U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüý";
  // Handles one and two byte sequences, which is enough for the letters above: À is U+00C0 and
  // becomes C3 80.
  auto utf8 = [](char32_t c) {
    std::string s;
    if (c < 0x80) return s += static_cast<char>(c), s;
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
  };
  // One text changes its string every frame, two letters at a time, and both glyphs are checked
  // before the next pair is drawn.
  for (size_t i = 0; i + 1 < letters.size(); i += 2) {
    t->setString(utf8(letters[i]) + utf8(letters[i + 1]));
    frame();
    for (size_t g = 0; g < 2; ++g)
      EXPECT_LE(worstGlyphError(t, g), 3) << "\"" << t->getString() << "\" glyph " << g;
  }
}

TEST_F(TextDrawTest, ATextAreaWrapsTheLinesAndInkStaysInsideIt) {
  renderer().setClearColor({1, 1, 1, 1});
  Text* t = text("The quick brown fox jumps over the lazy dog", 30, {300, 700});
  t->setTextAreaSize({220, 0});
  t->setTextColor({0, 0, 0, 255});
  frame();
  const std::vector<ui::TextLine>& lines = t->getLayout().getLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(renderer().getDrawCalls(), 1u) << "a paragraph is one batch";
  Rect box = t->getBoundingBox();
  EXPECT_FLOAT_EQ(box.size.width, 220);
  AffineTransform m = t->getNodeToWorldTransform();
  for (size_t i = 0; i < lines.size(); ++i) {
    float baseline = m.apply(Vec2{0, lines[i].baseline}).y;
    // Starts at the baseline, which leaves out the line's own descenders, and stops 20 up, short
    // of the line above.
    Rect band{box.getMinX(), baseline, box.size.width, 20};
    Rect ink = extent(band, dark);
    EXPECT_GT(count(band, dark), 40) << "line " << i << " \"" << lines[i].text << "\"";
    // The layout's width includes the space at the sides of the outer letters, so the ink may
    // differ by a few pixels.
    EXPECT_NEAR(ink.size.width, lines[i].width, 6) << "line " << i;
  }
  Rect around{box.getMinX() - 40, box.getMinY() - 40, box.size.width + 80, box.size.height + 80};
  EXPECT_EQ(count(around, notWhite), count(box, notWhite)) << "ink outside the text area";
}

TEST_F(TextDrawTest, ATurnedTextTurnsItsGlyphs) {
  renderer().setClearColor({1, 1, 1, 1});
  Text* t = text("Lolly Lab", 40, {300, 600});
  t->setTextColor({0, 0, 0, 255});
  t->setRotation(90);
  frame();
  Rect ink = extent({200, 400, 200, 400}, dark);
  // Unturned, the line would be wide and low; after a quarter turn its length runs along y, still
  // centred on 600.
  EXPECT_GT(ink.size.height, 140);
  EXPECT_LT(ink.size.width, 45);
  EXPECT_NEAR(ink.getMidY(), 600, 8);
}

TEST_F(TextDrawTest, TextsOfOneFontShareABatchAndEachKeepsItsColour) {
  Text* white = text("HI", 90, {150, 500});
  Text* red = text("HI", 90, {450, 500});
  red->setTextColor({255, 0, 0, 255});
  frame();
  EXPECT_EQ(renderer().getDrawCalls(), 1u);
  // Counts only fully covered pixels, as softened edges are more than 3 away from the plain
  // colour.
  auto full = [&](Text* t, Rgba colour) {
    return count(t->getBoundingBox(), [&](Rgba c) { return near(c, colour, 3); });
  };
  EXPECT_GT(full(white, kWhite), 500);
  EXPECT_GT(full(red, kRed), 500);
  EXPECT_EQ(full(red, kWhite), 0);
}

// A text colour and node opacity with the pixel they give over black where a glyph covers it
// fully.
struct Tint {
  Color4B textColor;
  uint8_t opacity;
  Rgba fullCoverage;
};

class TextTintTest : public TextDrawTest, public ::testing::WithParamInterface<Tint> {};

TEST_P(TextTintTest, FullyCoveredPixelsTakeTheTextColourAndOpacity) {
  const Tint& tint = GetParam();
  Text* t = text("HI", 90, {300, 500});
  t->setTextColor(tint.textColor);
  t->setOpacity(tint.opacity);
  frame();
  Rect box = t->getBoundingBox();
  int full = count(box, [&](Rgba c) { return near(c, tint.fullCoverage, 3); });
  EXPECT_GT(full, 500) << "no pixel of " << tint.fullCoverage << " at " << at(box.getMidX(), 500);
  // The sums are computed as int, so 255 + 3 is 258 and does not wrap. Edge pixels over black can
  // only be darker than the full colour, so a brighter one is an error.
  int off = count(box, [&](Rgba c) {
    return c.r > tint.fullCoverage.r + 3 || c.g > tint.fullCoverage.g + 3 ||
           c.b > tint.fullCoverage.b + 3;
  });
  EXPECT_EQ(off, 0) << "pixels brighter than the text colour";
}

// The last two cases reach half strength by different routes, node opacity and the colour's own
// alpha; both scale the colour to 128.
INSTANTIATE_TEST_SUITE_P(Colours, TextTintTest,
                         ::testing::Values(Tint{{255, 0, 0, 255}, 255, {255, 0, 0, 255}},
                                           Tint{{40, 160, 255, 255}, 255, {40, 160, 255, 255}},
                                           Tint{{255, 0, 0, 255}, 128, {128, 0, 0, 255}},
                                           Tint{{255, 255, 255, 128}, 255, {128, 128, 128, 255}}));

}  // namespace
