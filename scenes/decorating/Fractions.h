// Positions on the decorating screen are fractions of a size: factors of two or more decimals are
// worked out in double precision and kept as single-precision coordinates, the half in single
// precision.
#pragma once

#include "engine/base/Geometry.h"

namespace decorating {

inline float fractionOf(double fraction, float length) {
  return static_cast<float>(fraction * length);
}

inline engine::Vec2 pointAt(double x, double y, engine::Size size) {
  return {fractionOf(x, size.width), fractionOf(y, size.height)};
}

// Where the tool tray waits off the right edge, and where it shows.
inline constexpr double kTrayOutX = 1.1;
inline constexpr double kTrayInX = 0.9;
inline constexpr double kTrayY = 0.45;

}  // namespace decorating
