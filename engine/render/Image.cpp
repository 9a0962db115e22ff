#include "engine/render/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Far beyond any picture of the game and any texture most GL ES devices hold, and small enough
// that a damaged header cannot make the decoder ask for gigabytes.
constexpr unsigned kMaxSide = 8192;

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

void unpremultiplyPixels(uint8_t* rgba, size_t bytes) {
  for (size_t i = 0; i + 3 < bytes; i += 4) {
    unsigned a = rgba[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c) {
      unsigned v = a == 0 ? 0 : (rgba[i + c] * 255 + a / 2) / a;
      rgba[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
  }
}

void pngWrite(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void pngFlush(png_structp) {}

// Row by row, each row made straight on its own, so that saving a frame holds no second copy of
// it. As in decodePng, nothing with a destructor lives between the setjmp and libpng's jumps.
bool encodePng(const uint8_t* premultiplied, int width, int height, std::vector<uint8_t>& out,
               std::vector<uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Quick rather than small: a photo is saved in the middle of play.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(row.data(), premultiplied + stride * static_cast<size_t>(y), stride);
    unpremultiplyPixels(row.data(), stride);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libpng reports fatal errors by jumping back to the setjmp in decodePng; nothing with a
// destructor lives between the two.
bool decodePng(FILE* file, int& width, int& height, std::vector<uint8_t>& out,
               std::vector<png_bytep>& rows) {
  // A PNG starts with its header chunk. libpng passes over an unknown chunk before it and reads
  // a header further on, but sprites are sized by a reader that looks only at the first chunk:
  // such a file is refused here too, so that both tell the same.
  unsigned char start[16];
  if (std::fread(start, 1, sizeof start, file) != sizeof start ||
      std::memcmp(start + 12, "IHDR", 4) != 0)
    return false;
  std::rewind(file);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  // Everything becomes 8-bit RGBA: palettes and grey expanded, 16 bits cut to 8, a transparency
  // chunk turned into alpha, and opaque alpha added where there is none.
  png_set_expand(png);
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out.resize(size_t{w} * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.data() + size_t{y} * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

bool decodeJpeg(FILE* file, int& width, int& height, std::vector<uint8_t>& out) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.output_message = [](j_common_ptr) {};
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (info.image_width > kMaxSide || info.image_height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  size_t stride = size_t{info.output_width} * 4;
  out.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool Image::load(const std::string& path) {
  width_ = height_ = 0;
  pixels_.clear();
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  unsigned char magic[2] = {};
  if (std::fread(magic, 1, 2, file.get()) != 2) return false;
  std::rewind(file.get());
  bool ok = false;
  if (magic[0] == 0x89 && magic[1] == 'P') {
    std::vector<png_bytep> rows;
    ok = decodePng(file.get(), width_, height_, pixels_, rows);
  } else if (magic[0] == 0xFF && magic[1] == 0xD8) {
    ok = decodeJpeg(file.get(), width_, height_, pixels_);
  }
  if (!ok) {
    width_ = height_ = 0;
    pixels_.clear();
    return false;
  }
  premultiply(pixels_);
  return true;
}

bool Image::savePng(const std::string& path) const {
  std::string error;
  return savePng(path, error);
}

bool Image::savePng(const std::string& path, std::string& error) const {
  if (width_ <= 0 || height_ <= 0) {
    error = "the picture is empty";
    return false;
  }
  if (pixels_.size() < static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    error = "the picture has fewer pixels than its size";
    return false;
  }
  std::vector<uint8_t> encoded;
  std::vector<uint8_t> row(static_cast<size_t>(width_) * 4);
  if (!encodePng(pixels_.data(), width_, height_, encoded, row)) {
    error = "cannot encode the picture";
    return false;
  }
  return writeFileAtomically(path, encoded.data(), encoded.size(), error);
}

void Image::assign(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
}

void Image::premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned a = rgba[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

void Image::unpremultiply(std::vector<uint8_t>& rgba) {
  unpremultiplyPixels(rgba.data(), rgba.size());
}

}  // namespace engine
