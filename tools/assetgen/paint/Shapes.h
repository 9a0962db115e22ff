// The fifteen mould shapes. Each is a silhouette (a union of sub-paths, all turning the same way)
// and the moulded detail lines pressed into it, drawn into a box; the mould, the poured candy
// and the frost overlay of a shape are all made from the same silhouette in the same box, so
// they line up exactly. The stick end is at the bottom centre.
#pragma once

#include <cairo.h>

#include "tools/assetgen/paint/Color.h"

namespace assetgen::shapes {

struct Box {
  double x, y, w, h;
};

const char* name(int shape);
// Adds the silhouette of `shape` filling `box` to the current path.
void silhouette(cairo_t* cr, int shape, const Box& box);
// Adds the shape's moulded detail lines (to be stroked) to the current path.
void details(cairo_t* cr, int shape, const Box& box);
// Paints a band of `width` all round the outside of the silhouette (never inside it).
void outlineBand(cairo_t* cr, int shape, const Box& box, Color c, double width);
// The box a shape picture of this size uses: inset so its outline band stays on the picture.
Box pictureBox(double width, double height, double band);

}  // namespace assetgen::shapes
