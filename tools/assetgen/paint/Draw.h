// Path and paint helpers shared by every painter: rounded boxes, stars, soft gradients, the
// "sticker" look (gradient fill and thick outline) and outlined lettering.
#pragma once

#include <cairo.h>

#include <functional>
#include <numbers>
#include <string_view>

#include "tools/assetgen/paint/Canvas.h"
#include "tools/assetgen/paint/Color.h"

namespace assetgen::draw {

inline constexpr double kPi = std::numbers::pi;

void setColor(cairo_t* cr, Color c);

// Paths (added to the current path; nothing is painted).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with rounded tips; the first point faces `rotation` (radians, 0 = right, -pi/2 = up).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = -kPi / 2, double tipRounding = 0.0);
void heart(cairo_t* cr, double cx, double cy, double w, double h);

// Paints. Each consumes the current path unless its name says it preserves it.
void fill(cairo_t* cr, Color c);
void fillPreserve(cairo_t* cr, Color c);
void stroke(cairo_t* cr, Color c, double width);
void strokePreserve(cairo_t* cr, Color c, double width);
// A top-to-bottom gradient over the path's own extents.
void fillVerticalPreserve(cairo_t* cr, Color top, Color bottom);
void fillRadialPreserve(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// The pack's basic look: a soft vertical gradient of `base`, then a thick outline.
void sticker(cairo_t* cr, Color base, double lineWidth);
void sticker(cairo_t* cr, Color base, double lineWidth, Color line);
// The sticker look for a shape made of several overlapping sub-paths: one gradient fill and one
// outline round the whole union, none across the overlaps. `path` adds the sub-paths.
void unionSticker(cairo_t* cr, const std::function<void(cairo_t*)>& path, Color base,
                  double lineWidth, Color line);
// A soft white highlight ellipse, as light catching a glossy surface.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength = 0.55);

// Lettering with a thick outline: the outline is stroked first, then the letters are filled.
void outlinedText(const Canvas& canvas, std::string_view text, double size, double cx, double cy,
                  Color fill, Color line, double lineWidth, FontWeight weight = FontWeight::Bold);
// The largest size at most `size` at which the text fits `maxWidth`.
double fitText(const Canvas& canvas, std::string_view text, double size, double maxWidth,
               FontWeight weight = FontWeight::Bold);

}  // namespace assetgen::draw
