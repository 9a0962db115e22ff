/*
 * Builds each sweet from layered cairo paths: base colour, pattern clipped to the outline, then
 * ink outline and highlights. Sizes are mostly fractions of the given radius or width, so the
 * shapes scale.
 */
#include "tools/assetgen/paint/Candy.h"

#include <cmath>

#include "tools/assetgen/paint/Draw.h"

namespace assetgen::candy {

using namespace draw;

void swirlDisc(cairo_t* cr, double cx, double cy, double r, Color a, Color b, int arms,
               double lineWidth) {
  circle(cr, cx, cy, r);
  fillPreserve(cr, a);
  // The clip uses up the disc's path and lasts until the restore, so the circle is drawn again for
  // shading and outline.
  cairo_save(cr);
  cairo_clip(cr);
  for (int arm = 0; arm < arms; ++arm) {
    double offset = arm * 2 * kPi / arms;
    cairo_move_to(cr, cx, cy);
    for (double t = 0; t <= 1.0; t += 0.01) {
      // Each arm turns 2.6 pi, or 1.3 turns, and runs to 1.1 r so that the clip cuts it cleanly at
      // the rim.
      double angle = offset + t * 2.6 * kPi, rad = t * r * 1.1;
      cairo_line_to(cr, cx + rad * std::cos(angle), cy + rad * std::sin(angle));
    }
    for (double t = 1.0; t >= 0; t -= 0.01) {
      // The way back is turned by 0.55 radians, which gives the stripe its width: with 6 arms,
      // spaced 1.05 apart, about half the disc is striped.
      double angle = offset + t * 2.6 * kPi + 0.55, rad = t * r * 1.1;
      cairo_line_to(cr, cx + rad * std::cos(angle), cy + rad * std::sin(angle));
    }
    cairo_close_path(cr);
  }
  fill(cr, b);
  cairo_restore(cr);
  circle(cr, cx, cy, r);
  fillRadialPreserve(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, palette::kWhite.withAlpha(0.15),
                     palette::kInk.withAlpha(0.12));
  stroke(cr, palette::kInk, lineWidth);
  gloss(cr, cx - r * 0.38, cy - r * 0.42, r * 0.3, r * 0.18, 0.7);
}

void stick(cairo_t* cr, double cx, double top, double w, double h, double lineWidth) {
  roundedRect(cr, cx - w / 2, top, w, h, w / 2);
  sticker(cr, palette::kWood, lineWidth, palette::kInk);
  roundedRect(cr, cx - w * 0.2, top + w * 0.3, w * 0.14, h - w * 0.6, w * 0.07);
  fill(cr, palette::kWhite.withAlpha(0.35));
}

void iceLolly(cairo_t* cr, double x, double y, double w, double h, Color c, Color stripe,
              bool bitten, double lineWidth) {
  double r = w / 2;
  auto body = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h - w * 0.12);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h - w * 0.12);
    cairo_curve_to(cr, x + w, y + h, x + w, y + h, x + w * 0.88, y + h);
    cairo_line_to(cr, x + w * 0.12, y + h);
    cairo_curve_to(cr, x, y + h, x, y + h, x, y + h - w * 0.12);
    cairo_close_path(cr);
  };
  auto bite = [&] {
    // Angles are in radians and y grows downwards, so negative ones climb from the right side
    // towards the top; -0.78 is about 45 degrees up.
    for (double a : {-0.3, -0.78, -1.26})
      circle(cr, x + r + r * std::cos(a), y + r + r * std::sin(a), w * 0.14);
  };
  // Drawn in a group so that the bite erases only the lolly and not what is already on the canvas.
  cairo_push_group(cr);
  body();
  fillVerticalPreserve(cr, c.lighter(0.35), c.darker(0.05));
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, x - 4, y + h * 0.55, w + 8, h * 0.16);
  fill(cr, stripe);
  // Dots sit at 0.2, 0.4, 0.6 and 0.8 of the width, every second one 14 units lower.
  for (int i = 0; i < 4; ++i) circle(cr, x + w * (0.2 + 0.2 * i), y + h * 0.35 + (i % 2) * 14, 4);
  fill(cr, palette::kWhite.withAlpha(0.6));
  cairo_restore(cr);
  body();
  stroke(cr, palette::kInk, lineWidth);
  roundedRect(cr, x + w * 0.14, y + r * 0.55, w * 0.12, h * 0.45, w * 0.06);
  fill(cr, palette::kWhite.withAlpha(0.55));
  // A drip running down one side.
  cairo_move_to(cr, x + w * 0.18, y + h - 2);
  // The drip hangs below the box: for w = 100 it reaches about 11.5 units past y + h, before its
  // outline.
  cairo_curve_to(cr, x + w * 0.18, y + h + w * 0.16, x + w * 0.34, y + h + w * 0.16, x + w * 0.34,
                 y + h - 2);
  cairo_close_path(cr);
  fillPreserve(cr, c.darker(0.05));
  stroke(cr, palette::kInk, lineWidth * 0.8);
  if (bitten) {
    // This operator removes what lies under the fill, so the colour's alpha counts and not its
    // hue.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    bite();
    fill(cr, palette::kWhite);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    bite();
    stroke(cr, palette::kInk, lineWidth * 2);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace assetgen::candy
