#include <cmath>

#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Flavours.h"
#include "tools/assetgen/paint/Fruits.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

// Labels on white aim well above the 4.5:1 that body text needs: a child reads them in passing.
constexpr double kLabelContrast = 7.5;

// An ice-cream parlour wall: cream and mint stripes, a scalloped awning and sparkles.
void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  scenery::sky(cr, w, h, Color::hex(0xE3FFF6), Color::hex(0xFFF8EC), Color::hex(0xFFE4EF));
  scenery::stripes(cr, w, h, 36, 0, Color::hex(0xB8F0DC).withAlpha(0.45));
  scenery::polkaDots(cr, w, h, 72, 5, palette::kWhite.withAlpha(0.7));
  scenery::radialGlow(cr, w / 2, h * 0.45, w * 0.75, palette::kWhite.withAlpha(0.55),
                      palette::kWhite.withAlpha(0));
  // Awning along the top.
  const int scallops = 8;
  double sw = w / scallops;
  for (int i = 0; i < scallops; ++i) {
    cairo_rectangle(cr, i * sw, 0, sw, 120);
    fill(cr, i % 2 ? palette::kWhite : palette::kPink);
    cairo_arc(cr, i * sw + sw / 2, 120, sw / 2, 0, kPi);
    fillPreserve(cr, i % 2 ? palette::kWhite : palette::kPink);
    stroke(cr, palette::kInk.withAlpha(0.5), 3);
  }
  // The counter at the bottom.
  cairo_rectangle(cr, 0, h - 70, w, 70);
  fillVerticalPreserve(cr, Color::hex(0xF7B2CF), Color::hex(0xE58AB2));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h - 78, w, 12);
  fill(cr, palette::kWhite);
}

void shade(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  fillVerticalPreserve(cr, palette::kInk.withAlpha(0.4), palette::kInk.withAlpha(0));
  cairo_new_path(cr);
}

void title(Canvas& c, const Asset&) {
  widgets::rainbowTitle(c, "Pick a Flavour!", 84, c.height() / 2.0);
}

// The hint stands on the counter just under the list, where the trays run out of sight: a sign
// with the words between up-and-down arrows. The picture reaches up behind the list from there
// (and is clear everywhere else), so that it keeps its place centred on the screen.
void moreText(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // Only the sign's own rows and columns: every clear pixel of a picture still costs its draw.
  const double signH = 60, cy = h - 38, signW = w - 8, arrows = 30;
  roundedRect(cr, 4, cy - signH / 2 + 4, signW, signH, signH / 2);
  fill(cr, palette::kInk.withAlpha(0.25));
  roundedRect(cr, 4, cy - signH / 2, signW, signH, signH / 2);
  fillVerticalPreserve(cr, palette::kSun.lighter(0.35), palette::kSun.darker(0.05));
  strokePreserve(cr, palette::kInk, 5);
  cairo_new_path(cr);
  gloss(cr, w / 2, cy - signH * 0.22, signW * 0.36, signH * 0.14, 0.55);
  double size = fitText(c, "Scroll for more", 32, signW - 4 * arrows);
  outlinedText(c, "Scroll for more", size, w / 2, cy, palette::kWhite, palette::kInk, 7);
  for (int side = -1; side <= 1; side += 2) {
    double x = w / 2 + side * (signW / 2 - arrows);
    cairo_move_to(cr, x, cy - 22);
    cairo_line_to(cr, x + 13, cy - 4);
    cairo_line_to(cr, x - 13, cy - 4);
    cairo_close_path(cr);
    cairo_move_to(cr, x, cy + 22);
    cairo_line_to(cr, x + 13, cy + 4);
    cairo_line_to(cr, x - 13, cy + 4);
    cairo_close_path(cr);
    strokePreserve(cr, palette::kInk, 5);
    fill(cr, palette::kPink);
  }
}

// A display shelf: a soft panel behind the two flavours and a striped plank under them. The panel
// is opaque and, with the plank, reaches the top and bottom edges down the middle, so the trays
// stacked in the list hide the hint lettering behind them.
void tray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRect(cr, 5, 3, w - 10, h - 28, 36);
  fillVerticalPreserve(cr, Color::hex(0xFFFDF7), Color::hex(0xFFE6F0));
  stroke(cr, palette::kInk, 6);
  roundedRect(cr, 18, 14, w - 36, h - 56, 26);
  stroke(cr, palette::kWhite, 4);
  roundedRect(cr, 14, h - 41, w - 28, 39, 14);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  fill(cr, palette::kWood);
  scenery::stripes(cr, w, h, 16, 0.7, palette::kWood.darker(0.12));
  cairo_restore(cr);
  roundedRect(cr, 14, h - 41, w - 28, 39, 14);
  stroke(cr, palette::kInk, 5);
  roundedRect(cr, 24, h - 37, w - 48, 8, 4);
  fill(cr, palette::kWhite.withAlpha(0.5));
}

// A round flavour badge: the fruit on a disc of its colour, its name on a label below.
void flavourButton(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  const Flavour& f = flavour(a.first);
  double w = c.width(), cx = w / 2, cy = 100, r = 94;
  circle(cr, cx, cy + 8, r);
  fill(cr, palette::kInk.withAlpha(0.18));
  circle(cr, cx, cy, r);
  fillPreserve(cr, f.color);
  stroke(cr, palette::kInk, 7);
  circle(cr, cx, cy, r - 14);
  fillRadialPreserve(cr, cx - 20, cy - 30, r * 1.2, f.color.lighter(0.85), f.color.lighter(0.45));
  cairo_new_path(cr);
  gloss(cr, cx - 30, cy - 52, 34, 14, 0.7);
  drawFruit(cr, a.first, cx, cy - 6, 128);
  double labelW = 188, labelH = 44, ly = 170;
  roundedRect(cr, cx - labelW / 2, ly, labelW, labelH, labelH / 2);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, palette::kInk, 5);
  double size = fitText(c, f.name, 27, labelW - 24);
  c.textPath(f.name, size, cx, ly + labelH / 2);
  // The name in a deep shade of the flavour's own colour, dark enough to read at a glance even
  // for the palest flavours.
  fill(cr, f.color.darker(0.2).readableOn(palette::kWhite, kLabelContrast));
}

}  // namespace

void addFlavourArt(ArtRegistry& r) {
  r.add("SF_bg.jpg", background);
  r.add("SF_shade.png", shade);
  r.add("SF_select_flavour.png", title);
  r.add("SF_more_text.png", moreText);
  r.add("SF_multi-flavours_tray.png", tray);
  r.add("SF_flavour%d.png", flavourButton);
}

}  // namespace assetgen
