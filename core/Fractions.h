// Positions on the screens are fractions of a size; factors of more than one decimal are worked
// out in double precision and kept as single-precision coordinates.
#pragma once

inline float fractionOf(double fraction, float length) {
  return static_cast<float>(fraction * length);
}
