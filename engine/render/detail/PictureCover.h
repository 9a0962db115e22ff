// Where a see-through picture draws anything at all, as a few convex pieces that do not overlap:
// drawn over them instead of over its whole rectangle, a mostly empty picture (a fan of rays, a
// sign at the foot of a tall post) costs the rasteriser only the pixels it can change. Pieces
// meet only along whole texel rows, and where they do, each has a corner wherever the other has
// one there, so their triangles fit with no pixel left out or drawn twice.
#pragma once

#include <cstdint>
#include <vector>

#include "PictureShape.h"

namespace engine {

// In texels (x to the right, y down from the top row), allowing for bilinear filtering. Empty
// when drawing the whole rectangle costs about as much: the pieces would cover most of it, or be
// too many.
std::vector<ConvexPolygon> findCover(int width, int height, const uint8_t* rgba);

// Triangles of a convex polygon, three corner numbers each, with the shortest edges inside it
// (the rasteriser pays along every edge, inside ones too) and none of no area, so that every
// edge of the polygon, however many corners lie along it, is the edge of one triangle. Empty for
// a polygon of fewer than three corners or of no area.
std::vector<uint16_t> triangulate(const ConvexPolygon& polygon);

}  // namespace engine
