/*
 * Traces the glass outline in jug coordinates and shifts it by (-31, -15) for the pictures behind
 * it; cairo_restore resets the matrix but keeps the path.
 */
#include "tools/assetgen/paint/Jug.h"

namespace assetgen::jug {

void chamber(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 20, 10);
  cairo_line_to(cr, 232, 10);
  cairo_line_to(cr, 218, 252);
  cairo_curve_to(cr, 216, 270, 212, 272, 196, 272);
  cairo_line_to(cr, 56, 272);
  cairo_curve_to(cr, 40, 272, 36, 270, 34, 252);
  cairo_close_path(cr);
}

void chamberInside(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -kInsideX, -kInsideY);
  chamber(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::jug
