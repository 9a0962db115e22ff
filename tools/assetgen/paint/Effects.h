// Soft effects computed from a shape's coverage: a glow along the inside of its edge, as the wall
// of a mould or the rime on frozen candy. Works for any union of sub-paths, since it follows the
// painted outline rather than each sub-path.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/assetgen/paint/Canvas.h"
#include "tools/assetgen/paint/Color.h"

namespace assetgen::effects {

// Paints `color` inside the shape traced by `path`, strongest at its outer edge and fading over
// about `radius` pixels towards the middle.
void innerGlow(Canvas& canvas, const std::function<void(cairo_t*)>& path, double radius,
               Color color);

}  // namespace assetgen::effects
