// Background building blocks for the screens and the decorating themes: skies, clouds, hills,
// sun rays, stripes, dots, tiles, sparkles and bubbles, all soft and pastel behind the bold
// foreground pictures.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/assetgen/paint/Color.h"

namespace assetgen::scenery {

// Fills the whole w x h area with a top-to-bottom blend through three colours.
void sky(cairo_t* cr, double w, double h, Color top, Color middle, Color bottom);
void radialGlow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
void cloud(cairo_t* cr, double cx, double cy, double size, Color c);
void clouds(cairo_t* cr, double w, double h, double top, double bottom, int count, Color c,
            uint64_t seed);
// Rolling hills filling everything below a wavy line around `baseY`.
void hills(cairo_t* cr, double w, double h, double baseY, double amplitude, double waves,
           double phase, Color c);
void sunRays(cairo_t* cr, double cx, double cy, double radius, int count, Color c);
void stripes(cairo_t* cr, double w, double h, double width, double angle, Color c);
void polkaDots(cairo_t* cr, double w, double h, double spacing, double r, Color c,
               bool staggered = true);
void tiles(cairo_t* cr, double x, double y, double w, double h, double size, Color a, Color b);
void sparkles(cairo_t* cr, double w, double h, int count, double size, Color c, uint64_t seed,
              double top = 0, double bottom = -1);
void bubbles(cairo_t* cr, double w, double h, int count, double minR, double maxR, Color c,
             uint64_t seed);
// A row of hanging triangle flags along a sagging string from (x0, y0) to (x1, y1).
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags);

}  // namespace assetgen::scenery
