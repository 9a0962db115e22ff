// Positions on the freezing screen are fractions of a size; factors of more than one decimal are
// worked out in double precision and kept as single-precision coordinates.
#pragma once

namespace freezing {

inline float fractionOf(double fraction, float length) {
  return static_cast<float>(fraction * length);
}

}  // namespace freezing
