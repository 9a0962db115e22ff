// The fruit (or treat) that stands for each flavour, drawn into a square box: on the flavour
// buttons and, in pieces, inside the jug.
#pragma once

#include <cairo.h>

namespace assetgen {

// Draws flavour `number`'s fruit filling a box of `size` centred on (cx, cy), turned by `angle`.
void drawFruit(cairo_t* cr, int number, double cx, double cy, double size, double angle = 0.0);

}  // namespace assetgen
