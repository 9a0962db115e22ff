/*
 * Gives tests real files to work on: a PNG of one colour encoded with libpng, and a folder that is
 * deleted with everything in it when its object goes. A test can make the folder first and write
 * its pictures to paths inside it.
 */
#include "tests/support/TestPictures.h"

#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace testsupport {

bool writePng(const std::string& path, int width, int height, uint32_t rgba) {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where both structures and the file are
  // released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  for (int x = 0; x < width; ++x) {
    // The colour is read from the top byte down: 0xff8040ff gives red ff, green 80, blue 40 and
    // alpha ff.
    row[static_cast<size_t>(x) * 4 + 0] = static_cast<png_byte>(rgba >> 24);
    row[static_cast<size_t>(x) * 4 + 1] = static_cast<png_byte>(rgba >> 16);
    row[static_cast<size_t>(x) * 4 + 2] = static_cast<png_byte>(rgba >> 8);
    row[static_cast<size_t>(x) * 4 + 3] = static_cast<png_byte>(rgba);
  }
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may show only now.
  return std::fclose(f) == 0;
}

TempFolder::TempFolder() {
  // mkdtemp overwrites the six X's in place, so pattern must be writable and afterwards holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "lollylab-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp/lollylab-test");
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
