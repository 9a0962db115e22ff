// Sweets drawn in several places: the swirl lollipop, the ice lolly on its stick and the wooden
// stick itself.
#pragma once

#include <cairo.h>

#include "tools/assetgen/paint/Color.h"

namespace assetgen::candy {

// A round lollipop disc with `arms` spiral stripes of colour `b` over colour `a`.
void swirlDisc(cairo_t* cr, double cx, double cy, double r, Color a, Color b, int arms,
               double lineWidth);
// A wooden stick as a rounded bar, its top edge at `top`.
void stick(cairo_t* cr, double cx, double top, double w, double h, double lineWidth);
// An ice lolly body in the box, rounded at the top, with a drip and a bite out of the top right
// when `bitten`, and a stripe of `stripe` across its middle.
void iceLolly(cairo_t* cr, double x, double y, double w, double h, Color c, Color stripe,
              bool bitten, double lineWidth);

}  // namespace assetgen::candy
