/*
 * Wraps a cairo image surface and its context, sets text on it as paths, and encodes the result as
 * PNG or JPEG. The text methods hold the font library's glyph lock while they use a font face,
 * since canvases on several threads may share the library. Each text drawn is also recorded in
 * lettering_ with its outline.
 */
#include "tools/assetgen/paint/Canvas.h"

#include <jpeglib.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <vector>

namespace assetgen {
namespace {

// Cairo may call this several times for one image, so each piece is appended to the string behind
// `closure`.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Canvas::Canvas(int width, int height, const FontLibrary& fonts)
    : width_(width),
      height_(height),
      fonts_(fonts),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // Defaults for every painter: strokes get round joins and ends unless a painter changes them.
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::textPath(std::string_view text, double size, double cx, double cy,
                      FontWeight weight) const {
  // Copied because cairo needs a terminating null, which a string_view does not promise.
  std::string s(text);
  std::lock_guard<std::mutex> lock(fonts_.glyphLock());
  cairo_set_font_face(cr_, fonts_.face(weight));
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  // Centres the visible ink, not the advance box. With x_bearing 2, width 20 and cx 100 the pen
  // starts at 88, so the ink spans 90 to 110.
  cairo_move_to(cr_, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  setText(s);
}

void Canvas::textPathAt(std::string_view text, double size, double x, double baseline,
                        FontWeight weight) const {
  std::string s(text);
  std::lock_guard<std::mutex> lock(fonts_.glyphLock());
  cairo_set_font_face(cr_, fonts_.face(weight));
  cairo_set_font_size(cr_, size);
  cairo_move_to(cr_, x, baseline);
  setText(s);
}

// The caller must hold the glyph lock and have set the font, its size and the current point; this
// takes no lock itself.
void Canvas::setText(const std::string& text) const {
  // The same letters set again on a scratch context with the same transform and font, so that
  // the picture's own path is left exactly as cairo makes it.
  cairo_matrix_t matrix, font;
  cairo_get_matrix(cr_, &matrix);
  cairo_get_font_matrix(cr_, &font);
  double x = 0, y = 0;
  cairo_get_current_point(cr_, &x, &y);
  // Unbounded, as cairo leaves out of a path the letters that fall outside a bounded surface.
  cairo_surface_t* scratch = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
  cairo_t* copy = cairo_create(scratch);
  cairo_set_matrix(copy, &matrix);
  cairo_set_font_face(copy, cairo_get_font_face(cr_));
  cairo_set_font_matrix(copy, &font);
  cairo_move_to(copy, x, y);
  cairo_text_path(copy, text.c_str());
  // The path is copied under the identity matrix, so the outline is stored in surface pixels and
  // does not depend on the transform in force when it was drawn.
  cairo_identity_matrix(copy);
  lettering_.push_back(
      {text, std::shared_ptr<cairo_path_t>(cairo_copy_path(copy), cairo_path_destroy)});
  cairo_destroy(copy);
  cairo_surface_destroy(scratch);
  cairo_text_path(cr_, text.c_str());
}

// The distance the pen moves, so spaces at the ends count, unlike the ink width from
// measureText(). The context is left with this font and size.
double Canvas::advance(std::string_view text, double size, FontWeight weight) const {
  std::string s(text);
  std::lock_guard<std::mutex> lock(fonts_.glyphLock());
  cairo_set_font_face(cr_, fonts_.face(weight));
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  return e.x_advance;
}

void Canvas::measureText(std::string_view text, double size, FontWeight weight, double& width,
                         double& height) const {
  std::string s(text);
  std::lock_guard<std::mutex> lock(fonts_.glyphLock());
  cairo_set_font_face(cr_, fonts_.face(weight));
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  width = e.width;
  height = e.height;
}

std::string Canvas::png() const {
  cairo_surface_flush(surface_);
  std::string out;
  cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
  return out;
}

std::string Canvas::jpeg(int quality) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);

  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may grow it; address and size are final after
  // jpeg_finish_compress(), and freeing it falls to this method.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);

  // Cairo stores premultiplied native-endian 32-bit pixels; composite each over white.
  std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
  // jpeg_write_scanlines() advances next_scanline, which drives the loop.
  while (info.next_scanline < info.image_height) {
    const auto* px = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < width_; ++x) {
      uint32_t p = px[x];
      // Colour is already multiplied by alpha, so adding 255 - alpha puts it over white.
      // Half-transparent red 0x80800000 gives red 128 + 127 = 255, green and blue 127. No channel
      // exceeds alpha, so the sum stays within 255.
      unsigned inverse = 255 - (p >> 24);
      row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xFF) + inverse);
      row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xFF) + inverse);
      row[x * 3 + 2] = static_cast<unsigned char>((p & 0xFF) + inverse);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied out before the buffer is freed.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  free(buffer);
  return out;
}

}  // namespace assetgen
