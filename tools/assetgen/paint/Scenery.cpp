/*
 * Draws reusable backdrops straight onto a caller's cairo context, in the order the caller stacks
 * them. The patterns mostly gather many small shapes into one path and fill it once, so a
 * translucent colour stays even where shapes overlap. Scattered scenery takes its positions from a
 * Random built from the caller's seed. Several helpers draw past the width and height they are
 * given, so anything that must stay uncovered has to be painted later.
 */
#include "tools/assetgen/paint/Scenery.h"

#include <cmath>
#include <memory>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Draw.h"

namespace assetgen::scenery {

using namespace draw;

void sky(cairo_t* cr, double w, double h, Color top, Color middle, Color bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 0.5, middle.r, middle.g, middle.b, middle.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
  circle(cr, cx, cy, r);
  fillRadialPreserve(cr, cx, cy, r, inner, outer);
  // The fill keeps the circle as the current path, and it would join the caller's next shape if it
  // were left there.
  cairo_new_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double size, Color c) {
  const double puffs[][3] = {{-0.32, 0.08, 0.22},
                             {-0.1, -0.08, 0.3},
                             {0.18, -0.04, 0.26},
                             {0.38, 0.1, 0.18},
                             {0.02, 0.12, 0.24}};
  // Puffs are fractions of the size: for size 100 they reach from 54 left of cx to 56 right of it.
  // The rounded bar added next fills the gaps along the base.
  for (const auto& p : puffs) circle(cr, cx + p[0] * size, cy + p[1] * size, p[2] * size);
  roundedRect(cr, cx - 0.45 * size, cy + 0.02 * size, 0.9 * size, 0.26 * size, 0.13 * size);
  fill(cr, c);
}

void clouds(cairo_t* cr, double w, double h, double top, double bottom, int count, Color c,
            uint64_t seed) {
  (void)h;
  Random r(seed);
  for (int i = 0; i < count; ++i) {
    double size = r.range(90, 170);
    cloud(cr, r.range(-40, w + 40), r.range(top, bottom), size, c);
  }
}

void hills(cairo_t* cr, double w, double h, double baseY, double amplitude, double waves,
           double phase, Color c) {
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 4)
    cairo_line_to(cr, x, baseY - amplitude * std::sin(phase + x / w * waves * 2 * kPi));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  fillVerticalPreserve(cr, c.lighter(0.15), c.darker(0.08));
  cairo_new_path(cr);
}

void sunRays(cairo_t* cr, double cx, double cy, double radius, int count, Color c) {
  for (int i = 0; i < count; ++i) {
    // Rays start 2 pi / count apart and are half that wide, so 20 rays give 9 degree wedges with 9
    // degree gaps.
    double a0 = i * 2 * kPi / count, a1 = a0 + kPi / count;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, radius, a0, a1);
    cairo_close_path(cr);
  }
  fill(cr, c);
}

void stripes(cairo_t* cr, double w, double h, double width, double angle, Color c) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, angle);
  // The full diagonal reaches past the corners from the centre at any angle. The stripe width must
  // be above zero, since the loop advances by twice that.
  double reach = std::hypot(w, h);
  for (double x = -reach; x < reach; x += width * 2)
    cairo_rectangle(cr, x, -reach, width, reach * 2);
  // The path outlives the restore with its rotated points, so only the rotation is undone before
  // filling.
  cairo_restore(cr);
  fill(cr, c);
}

void polkaDots(cairo_t* cr, double w, double h, double spacing, double r, Color c, bool staggered) {
  int row = 0;
  // Rows 0.87 of the spacing apart, with odd rows shifted by half, put neighbours at nearly equal
  // distances: for spacing 80, about 80.3 diagonally.
  for (double y = spacing / 2; y < h + spacing; y += spacing * 0.87, ++row) {
    double offset = staggered && row % 2 ? spacing / 2 : 0;
    for (double x = offset; x < w + spacing; x += spacing) circle(cr, x, y, r);
  }
  fill(cr, c);
}

void tiles(cairo_t* cr, double x, double y, double w, double h, double size, Color a, Color b) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip_preserve(cr);
  fill(cr, a);
  // Odd rows start one column later, which makes the checkerboard, and the clip trims tiles that
  // overrun the right and bottom edges.
  for (int row = 0; row * size < h; ++row)
    for (int col = row % 2; col * size < w; col += 2)
      cairo_rectangle(cr, x + col * size, y + row * size, size, size);
  fill(cr, b);
  cairo_restore(cr);
}

void sparkles(cairo_t* cr, double w, double h, int count, double size, Color c, uint64_t seed,
              double top, double bottom) {
  Random r(seed);
  if (bottom < 0) bottom = h;
  for (int i = 0; i < count; ++i) {
    double s = size * r.range(0.5, 1.2);
    star(cr, r.range(0, w), r.range(top, bottom), s, s * 0.3, 4, -kPi / 2);
  }
  fill(cr, c);
}

void bubbles(cairo_t* cr, double w, double h, int count, double minR, double maxR, Color c,
             uint64_t seed) {
  Random r(seed);
  for (int i = 0; i < count; ++i) {
    double x = r.range(0, w), y = r.range(0, h), rad = r.range(minR, maxR);
    circle(cr, x, y, rad);
    fillPreserve(cr, c.withAlpha(c.a * 0.35));
    stroke(cr, c, std::max(1.5, rad * 0.12));
    gloss(cr, x - rad * 0.35, y - rad * 0.35, rad * 0.25, rad * 0.18, 0.7);
  }
}

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags) {
  static const Color kFlags[] = {palette::kRed,   palette::kSun,  palette::kSky,
                                 palette::kGreen, palette::kPink, palette::kPurple};
  auto at = [&](double t, double& x, double& y) {
    x = x0 + (x1 - x0) * t;
    y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
  };
  cairo_move_to(cr, x0, y0);
  // The limit sits just above 1 so that rounding in the repeated additions cannot drop the
  // string's last point.
  for (double t = 0; t <= 1.0001; t += 0.02) {
    double x, y;
    at(t, x, y);
    cairo_line_to(cr, x, y);
  }
  stroke(cr, palette::kInk, 3);
  for (int i = 0; i < flags; ++i) {
    double t0 = (i + 0.1) / flags, t1 = (i + 0.9) / flags, xa, ya, xb, yb;
    at(t0, xa, ya);
    at(t1, xb, yb);
    cairo_move_to(cr, xa, ya);
    cairo_line_to(cr, xb, yb);
    // The tip hangs 0.9 of the flag's width below its top edge, which needs x1 to be greater than
    // x0; otherwise the flags point up.
    cairo_line_to(cr, (xa + xb) / 2, (ya + yb) / 2 + (xb - xa) * 0.9);
    cairo_close_path(cr);
    sticker(cr, kFlags[static_cast<size_t>(i) % std::size(kFlags)], 3, palette::kInk);
  }
}

}  // namespace assetgen::scenery
