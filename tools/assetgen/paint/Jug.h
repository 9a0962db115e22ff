// The blender jug's glass chamber, shared by the jug and by the pictures seen through it (the
// fruit and the grinding liquid), so they all fit the same glass.
#pragma once

#include <cairo.h>

namespace assetgen::jug {

// Where the fruit picture's top-left corner lies in the jug picture (300 x 400): the game centres
// the 190 x 250 fruit at (0.42, 0.65) of the jug, measured from its bottom-left corner.
inline constexpr double kInsideX = 0.42 * 300 - 95;
inline constexpr double kInsideY = 400 - 0.65 * 400 - 125;

// Adds the chamber's outline in jug picture coordinates to the current path.
void chamber(cairo_t* cr);
// The same outline in the coordinates of the pictures behind the glass.
void chamberInside(cairo_t* cr);

}  // namespace assetgen::jug
