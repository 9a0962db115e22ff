#include <cmath>

#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

struct StickColors {
  Color base, pattern;
};

// Four colourings times seven patterns make the 28 sticks. Every pattern looks the same turned
// half round, because the candy stands on its stick on some screens and hangs from it on others.
const StickColors kColorings[] = {
    {palette::kWood, Color::hex(0xC98E4B)},
    {Color::hex(0xFFB3CF), palette::kWhite},
    {Color::hex(0x7FD3F7), Color::hex(0xFFE066)},
    {Color::hex(0xB8F2D8), palette::kPurple},
};

enum class Pattern { Grain, Diagonal, Bands, Dots, Checks, Diamonds, Waves };

void patternPath(cairo_t* cr, Pattern p, double w, double h) {
  switch (p) {
    case Pattern::Grain:
      for (double x : {w * 0.32, w * 0.5, w * 0.68}) {
        cairo_move_to(cr, x, 20);
        for (double y = 20; y <= h - 20; y += 10)
          cairo_line_to(cr, x + 2.5 * std::sin(y / 30 + x), y);
      }
      break;
    case Pattern::Diagonal:
      for (double y = -w; y < h + w; y += 28) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y + w * 0.8);
        cairo_line_to(cr, w, y + w * 0.8 + 12);
        cairo_line_to(cr, 0, y + 12);
        cairo_close_path(cr);
      }
      break;
    case Pattern::Bands:
      for (double y = 24; y < h - 20; y += 36) cairo_rectangle(cr, 0, y, w, 14);
      break;
    case Pattern::Dots:
      for (double y = 26; y < h - 16; y += 26)
        circle(cr, w / 2 + ((static_cast<int>(y) / 26) % 2 ? 8 : -8), y, 6);
      break;
    case Pattern::Checks:
      for (int row = 0; row * 16 < h; ++row)
        for (int col = row % 2; col * 16 < w; col += 2)
          cairo_rectangle(cr, col * 16, row * 16, 16, 16);
      break;
    case Pattern::Diamonds:
      for (double y = 30; y < h - 20; y += 40) {
        cairo_move_to(cr, w / 2, y - 14);
        cairo_line_to(cr, w / 2 + 12, y);
        cairo_line_to(cr, w / 2, y + 14);
        cairo_line_to(cr, w / 2 - 12, y);
        cairo_close_path(cr);
      }
      break;
    case Pattern::Waves:
      for (double y = 20; y < h; y += 30) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, y + 5 * std::sin(x / w * 2 * kPi));
        for (double x = w; x >= 0; x -= 2)
          cairo_line_to(cr, x, y + 9 + 5 * std::sin(x / w * 2 * kPi));
        cairo_close_path(cr);
      }
      break;
  }
}

void stick(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  int index = a.first - 1;
  const StickColors& colors = kColorings[static_cast<size_t>(index / 7)];
  Pattern pattern = static_cast<Pattern>(index % 7);
  double line = 4;
  roundedRect(cr, line / 2, line / 2, w - line, h - line, (w - line) / 2);
  cairo_path_t* outline = cairo_copy_path(cr);
  fillPreserve(cr, colors.base);
  cairo_save(cr);
  cairo_clip(cr);
  patternPath(cr, pattern, w, h);
  if (pattern == Pattern::Grain)
    stroke(cr, colors.pattern, 2.5);
  else
    fill(cr, colors.pattern.withAlpha(0.9));
  // Rounded like a dowel: dark at both edges, light down the middle.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.23, 0.16, 0.3, 0.28);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.23, 0.16, 0.3, 0.28);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  stroke(cr, palette::kInk, line);
}

void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  scenery::sky(cr, w, h, Color::hex(0xFFF0D6), Color::hex(0xFFE3C8), Color::hex(0xFFD3DD));
  scenery::stripes(cr, w, h, 40, 0.5, Color::hex(0xFFD59E).withAlpha(0.35));
  scenery::polkaDots(cr, w, h, 110, 9, palette::kWhite.withAlpha(0.5));
  scenery::sparkles(cr, w, h, 20, 10, palette::kWhite.withAlpha(0.9), 71);
}

// The title that shows between the sticks' cards, with a hint to swipe sideways.
void moreText(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h * 0.6);
  cairo_clip(cr);
  widgets::rainbowTitle(c, "Pick a Stick!", 92, h * 0.3);
  cairo_restore(cr);
  outlinedText(c, "swipe for more", 40, w / 2, h * 0.76, palette::kWhite, palette::kInk, 8);
  for (int side = -1; side <= 1; side += 2) {
    double x = w / 2 + side * 236, y = h * 0.76;
    cairo_move_to(cr, x + side * 24, y);
    cairo_line_to(cr, x - side * 8, y - 22);
    cairo_line_to(cr, x - side * 8, y + 22);
    cairo_close_path(cr);
    strokePreserve(cr, palette::kInk, 7);
    fill(cr, palette::kSun);
  }
}

// Two cards, one behind each stick of the pair, the middle left open for the title. Each card is
// centred on its stick, which lies across it and stands out past both of its ends, so the stick
// reads as the thing to take.
void tray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The game stands the sticks at 0.13 of the tray's height from either end.
  constexpr double kStickCentre = 0.13, kCardHeight = 244, kRadius = 34;
  for (double centre : {h * kStickCentre, h * (1 - kStickCentre)}) {
    double top = centre - kCardHeight / 2;
    roundedRect(cr, 12, top + 8, w - 24, kCardHeight, kRadius);
    fill(cr, palette::kInk.withAlpha(0.16));
    roundedRect(cr, 10, top, w - 20, kCardHeight - 2, kRadius);
    fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xFFE8F1));
    stroke(cr, palette::kInk, 6);
    roundedRect(cr, 26, top + 16, w - 52, kCardHeight - 34, 24);
    fill(cr, Color::hex(0xFFD1E2).withAlpha(0.6));
  }
}

}  // namespace

void addStickArt(ArtRegistry& r) {
  r.add("SST_bg.jpg", background);
  r.add("SST_more_text.png", moreText);
  r.add("SST_multi-sticks_tray.png", tray);
  r.add("SST_stick%d.png", stick);
}

}  // namespace assetgen
