/*
 * Builds shapes as cairo paths and paints them. Shape functions append to the context's current
 * path; paint functions set a source and fill or stroke whatever has gathered there. The path,
 * source and line width stay in the context between calls, so leftovers of an earlier path are
 * painted along with the next shape. The combined looks and the lettering rest on this, painting
 * one path more than once and clearing it at the end.
 */
#include "tools/assetgen/paint/Draw.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace assetgen::draw {
namespace {

// Drops this code's own reference to a pattern. A context that has it as its source holds another,
// so the pattern may go out of scope here while still set.
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void addStop(cairo_pattern_t* p, double offset, Color c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// Lettering against its outline: a little above the 4.5:1 of body text, so that the soft edges of
// small letters still make it.
constexpr double kLetteringContrast = 5.0;

}  // namespace

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limiting the radius to half the shorter side keeps the corner arcs from overlapping. A 100 by
  // 20 box with radius 36 gets 10, which makes its ends half circles.
  double r = std::min(radius, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from the previous current point to the first
  // arc.
  cairo_new_sub_path(cr);
  // The arcs go clockwise from the top right corner, and cairo adds the straight sides by joining
  // each arc to the one before.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// A unit circle is stretched into the ellipse. The scale is undone before anything is stroked, so
// a later outline has the same width all round. Both radii must be non-zero, or the scale cannot
// be inverted and the context goes into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation, double tipRounding) {
  std::vector<std::pair<double, double>> v;
  // Outer and inner corners alternate, half a point's angle apart: five points give ten corners at
  // steps of 36 degrees.
  for (int i = 0; i < points * 2; ++i) {
    double angle = rotation + i * kPi / points;
    double r = i % 2 == 0 ? outer : inner;
    v.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_new_sub_path(cr);
  if (tipRounding <= 0) {
    // With no current point, the first cairo_line_to acts as a move.
    for (auto [x, y] : v) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    return;
  }
  // Cut each corner by `tipRounding` of its edges and round it with a quadratic-like curve.
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    // Adding n before taking 1 away keeps the unsigned index from wrapping: for i = 0 and n = 10
    // it gives 9.
    auto [px, py] = v[(i + n - 1) % n];
    auto [x, y] = v[i];
    auto [nx, ny] = v[(i + 1) % n];
    // Inner corners are rounded less than the tips. An edge loses tipRounding at one end and 0.6
    // of that at the other, so above 0.625 the two cuts would cross.
    double t = i % 2 == 0 ? tipRounding : tipRounding * 0.6;
    double ax = x + (px - x) * t, ay = y + (py - y) * t;
    double bx = x + (nx - x) * t, by = y + (ny - y) * t;
    if (i == 0)
      cairo_move_to(cr, ax, ay);
    else
      cairo_line_to(cr, ax, ay);
    // Control points about two thirds of the way to the corner make the cubic match a quadratic
    // curve that has the corner as its control point.
    cairo_curve_to(cr, ax + (x - ax) * 0.66, ay + (y - ay) * 0.66, bx + (x - bx) * 0.66,
                   by + (y - by) * 0.66, bx, by);
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double w, double h) {
  double x = cx - w / 2, y = cy - h / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, y + h * 0.27);
  // Starts at the notch and goes down the left side to the bottom tip. The last two curves mirror
  // these about cx, so x + w * 0.02 here pairs with x + w * 0.98 there; change both sides
  // together.
  cairo_curve_to(cr, cx - w * 0.05, y - h * 0.02, x - w * 0.02, y + h * 0.02, x, y + h * 0.32);
  cairo_curve_to(cr, x + w * 0.02, y + h * 0.62, cx - w * 0.22, y + h * 0.8, cx, y + h);
  cairo_curve_to(cr, cx + w * 0.22, y + h * 0.8, x + w * 0.98, y + h * 0.62, x + w, y + h * 0.32);
  cairo_curve_to(cr, x + w * 1.02, y + h * 0.02, cx + w * 0.05, y - h * 0.02, cx, y + h * 0.27);
  cairo_close_path(cr);
}

void fill(cairo_t* cr, Color c) {
  setColor(cr, c);
  cairo_fill(cr);
}

void fillPreserve(cairo_t* cr, Color c) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
}

void stroke(cairo_t* cr, Color c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void strokePreserve(cairo_t* cr, Color c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

void fillVerticalPreserve(cairo_t* cr, Color top, Color bottom) {
  double x0, y0, x1, y1;
  // The extents are those of the whole current path and ignore line width, so several sub-paths
  // share one gradient.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  Pattern p(cairo_pattern_create_linear(0, y0, 0, y1));
  addStop(p.get(), 0, top);
  addStop(p.get(), 1, bottom);
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
}

void fillRadialPreserve(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
  // Beyond r the outer colour simply continues, as cairo pads gradients by default.
  Pattern p(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
  addStop(p.get(), 0, inner);
  addStop(p.get(), 1, outer);
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
}

void sticker(cairo_t* cr, Color base, double lineWidth) {
  sticker(cr, base, lineWidth, base.outline());
}

void sticker(cairo_t* cr, Color base, double lineWidth, Color line) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  Pattern p(cairo_pattern_create_linear(0, y0, 0, y1));
  addStop(p.get(), 0, base.lighter(0.35));
  // The plain base colour sits a little below the middle: at y = 55 on a shape reaching from 0 to
  // 100.
  addStop(p.get(), 0.55, base);
  addStop(p.get(), 1, base.darker(0.12));
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
  // unionSticker passes 0 to get the gradient alone and draws its own outline.
  if (lineWidth > 0) {
    strokePreserve(cr, line, lineWidth);
  }
  cairo_new_path(cr);
}

void unionSticker(cairo_t* cr, const std::function<void(cairo_t*)>& path, Color base,
                  double lineWidth, Color line) {
  // The callback runs three times and must add the same sub-paths each time, leaving the transform
  // as it found it.
  path(cr);
  sticker(cr, base, 0, line);
  // The outline is made on a separate transparent layer, because the erasing below would otherwise
  // also remove the gradient just painted.
  cairo_push_group(cr);
  path(cr);
  // Half of this line falls inside the shape and is erased next. For a width of 4, 8 are stroked
  // and the outer 4 remain, so the shape grows by the full width.
  stroke(cr, line, lineWidth * 2);
  // This operator erases wherever the fill is opaque, so only the alpha of white matters. Ending
  // the group brings the previous operator back before the layer is painted.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  path(cr);
  fill(cr, palette::kWhite);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // The gradient is made in unit space, so the scale stretches it into an ellipse together with
  // the circle. It fades to nothing at the rim, which leaves no visible edge.
  Pattern p(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
  addStop(p.get(), 0, palette::kWhite.withAlpha(strength));
  addStop(p.get(), 0.6, palette::kWhite.withAlpha(strength * 0.45));
  addStop(p.get(), 1, palette::kWhite.withAlpha(0));
  cairo_set_source(cr, p.get());
  // The path must be empty on entry, or the arc would be joined to it and both filled.
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void outlinedText(const Canvas& canvas, std::string_view text, double size, double cx, double cy,
                  Color fillColor, Color line, double lineWidth, FontWeight weight) {
  cairo_t* cr = canvas.cr();
  canvas.textPath(text, size, cx, cy, weight);
  if (lineWidth > 0) {
    // The letters painted afterwards cover the inner half of this line, so a width of 7 shows as
    // 3.5 around them.
    strokePreserve(cr, line, lineWidth);
    // Letters that would sink into their outline are lifted away from it (or deepened, on a light
    // outline) until both ends of their gradient read on it.
    fillColor = fillColor.readableOn(line, kLetteringContrast);
    // The lighter top of the gradient can still be too close to a light outline. Each step keeps
    // 90 percent of the colour, and the limit of 20 ends the loop even if the contrast is never
    // reached.
    for (int step = 0; step < 20 && fillColor.lighter(0.25).contrastWith(line) < kLetteringContrast;
         ++step)
      fillColor = fillColor.darker(0.1);
  }
  fillVerticalPreserve(cr, fillColor.lighter(0.25), fillColor);
  cairo_new_path(cr);
}

double fitText(const Canvas& canvas, std::string_view text, double size, double maxWidth,
               FontWeight weight) {
  double w = 0, h = 0;
  canvas.measureText(text, size, weight, w, h);
  // Takes width as proportional to size: text 100 wide at size 34 with 80 allowed comes out at
  // 27.2.
  return w > maxWidth ? size * maxWidth / w : size;
}

}  // namespace assetgen::draw
