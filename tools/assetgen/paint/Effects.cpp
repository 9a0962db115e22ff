/*
 * Paints a coloured glow along the inside of a shape's edge. The shape is drawn as a coverage
 * mask, the mask is blurred, and wherever the blur lowers coverage inside the shape, the glow
 * appears. It is built pixel by pixel on its own surface, then painted over the canvas.
 */
#include "tools/assetgen/paint/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::effects {
namespace {

// One running-sum box blur along the rows, then one down the columns, edges held.
void boxBlur(std::vector<float>& v, int w, int h, int r) {
  std::vector<float> tmp(v.size());
  const float scale = 1.0f / static_cast<float>(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    const float* row = &v[static_cast<size_t>(y * w)];
    float* out = &tmp[static_cast<size_t>(y * w)];
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += row[std::clamp(i, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      out[x] = sum * scale;
      // Slides the window by one pixel, so the cost does not grow with r. With r = 1 the sum at x
      // = 0 holds pixels 0, 0, 1; adding 2 and dropping 0 leaves 0, 1, 2.
      sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
    }
  }
  // Columns: a running sum per column, sliding down the rows together.
  std::vector<float> sums(static_cast<size_t>(w), 0.0f);
  auto rowOf = [&](int y) { return &tmp[static_cast<size_t>(std::clamp(y, 0, h - 1) * w)]; };
  for (int i = -r; i <= r; ++i) {
    const float* row = rowOf(i);
    for (int x = 0; x < w; ++x) sums[static_cast<size_t>(x)] += row[x];
  }
  for (int y = 0; y < h; ++y) {
    float* out = &v[static_cast<size_t>(y * w)];
    const float* add = rowOf(y + r + 1);
    const float* drop = rowOf(y - r);
    for (int x = 0; x < w; ++x) {
      out[x] = sums[static_cast<size_t>(x)] * scale;
      sums[static_cast<size_t>(x)] += add[x] - drop[x];
    }
  }
}

}  // namespace

void innerGlow(Canvas& canvas, const std::function<void(cairo_t*)>& path, double radius,
               Color color) {
  const int w = canvas.width(), h = canvas.height();
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mcr = cairo_create(mask);
  // This context has no transform, so the callback must draw in canvas pixels.
  path(mcr);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  cairo_fill(mcr);
  cairo_destroy(mcr);
  cairo_surface_flush(mask);

  const unsigned char* m = cairo_image_surface_get_data(mask);
  // Rows may be padded, so a row starts at a multiple of the stride, not of the width.
  const int mstride = cairo_image_surface_get_stride(mask);
  std::vector<float> cover(static_cast<size_t>(w * h)), blurred;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cover[static_cast<size_t>(y * w + x)] = m[y * mstride + x] / 255.0f;
  blurred = cover;
  int r = std::max(1, static_cast<int>(std::lround(radius / 2)));
  // Three box blurs come close to a Gaussian. Because edges are held, a shape running off the
  // picture gets no glow along the border.
  for (int pass = 0; pass < 3; ++pass) boxBlur(blurred, w, h, r);
  cairo_surface_destroy(mask);

  cairo_surface_t* glow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* g = cairo_image_surface_get_data(glow);
  const int gstride = cairo_image_surface_get_stride(glow);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(g + y * gstride);
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y * w + x);
      // Near the edge the blurred coverage drops towards one half; deep inside it stays one.
      float edge = std::clamp((1.0f - blurred[i]) * 2.0f, 0.0f, 1.0f);
      // Multiplying by the coverage keeps the glow inside the shape. A blurred value of 0.75 gives
      // an edge of 0.5.
      float a = static_cast<float>(color.a) * cover[i] * edge;
      // ARGB32 holds colours already multiplied by alpha.
      auto channel = [&](double c) { return static_cast<uint32_t>(std::lround(c * a * 255)); };
      row[x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (channel(color.r) << 16) |
               (channel(color.g) << 8) | channel(color.b);
    }
  }
  // Tells cairo that the pixels were changed directly.
  cairo_surface_mark_dirty(glow);
  cairo_set_source_surface(canvas.cr(), glow, 0, 0);
  cairo_paint(canvas.cr());
  cairo_surface_destroy(glow);
}

}  // namespace assetgen::effects
