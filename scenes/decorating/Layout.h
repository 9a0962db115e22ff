// Where things sit on the decorating screen, as fractions of its size.
#pragma once

#include "core/Fractions.h"
#include "engine/base/Geometry.h"

namespace decorating {

inline engine::Vec2 pointAt(double x, double y, engine::Size size) {
  return {fractionOf(x, size.width), fractionOf(y, size.height)};
}

// Where the tool tray waits off the right edge, and where it shows.
inline constexpr double kTrayOutX = 1.1;
inline constexpr double kTrayInX = 0.9;
inline constexpr double kTrayY = 0.45;

}  // namespace decorating
