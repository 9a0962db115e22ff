// Colours as the painters use them: RGBA in 0..1, with the lighter, darker and mixed shades that
// gradients and outlines are made of.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  static constexpr Color hex(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  constexpr Color mix(Color o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
  constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
  constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  constexpr double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
  // The shade used for a thick outline around a shape of this colour.
  constexpr Color outline() const { return darker(luminance() > 0.8 ? 0.55 : 0.45); }

  // Relative luminance as the accessibility guidelines define it (sRGB made linear).
  double relativeLuminance() const {
    auto lin = [](double c) {
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  }
  // How well text of this colour reads on `ground`: 1 (none) to 21 (black on white).
  double contrastWith(Color ground) const {
    double mine = relativeLuminance(), theirs = ground.relativeLuminance();
    return (std::max(mine, theirs) + 0.05) / (std::min(mine, theirs) + 0.05);
  }
  // This colour, darkened or lightened (whichever needs less) just enough to read on `ground`
  // at `ratio`; black or white when nothing less will do.
  Color readableOn(Color ground, double ratio) const {
    if (contrastWith(ground) >= ratio) return *this;
    auto least = [&](bool darken) {
      Color end = darken ? darker(1) : lighter(1);
      if (end.contrastWith(ground) < ratio) return 2.0;
      double lo = 0, hi = 1;
      for (int i = 0; i < 30; ++i) {
        double mid = (lo + hi) / 2;
        ((darken ? darker(mid) : lighter(mid)).contrastWith(ground) >= ratio ? hi : lo) = mid;
      }
      return hi;
    };
    double down = least(true), up = least(false);
    if (down > 1 && up > 1) return ground.relativeLuminance() > 0.18 ? darker(1) : lighter(1);
    return down <= up ? darker(down) : lighter(up);
  }
};

namespace palette {
inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kInk = Color::hex(0x3B2A4D);  // the dark plum of shared outlines and text
inline constexpr Color kCream = Color::hex(0xFFF6E3);
inline constexpr Color kPink = Color::hex(0xFF6FA8);
inline constexpr Color kSky = Color::hex(0x5EC8F2);
inline constexpr Color kMint = Color::hex(0x5FDDB0);
inline constexpr Color kSun = Color::hex(0xFFC93C);
inline constexpr Color kOrange = Color::hex(0xFF8A3D);
inline constexpr Color kRed = Color::hex(0xEF4650);
inline constexpr Color kGreen = Color::hex(0x52C15A);
inline constexpr Color kPurple = Color::hex(0x9B5DE5);
inline constexpr Color kBlue = Color::hex(0x3F7FE0);
inline constexpr Color kWood = Color::hex(0xE2B577);
inline constexpr Color kSteel = Color::hex(0xB9C6D6);
}  // namespace palette

}  // namespace assetgen
