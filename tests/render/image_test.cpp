/*
 * Checks that PNG files of several layouts and a JPEG decode to premultiplied RGBA with eight bits
 * a channel, and that saving turns this back into straight alpha. The files to decode are written
 * here with libpng and libjpeg into a temporary folder, so the loader is tested apart from the
 * class's own savePng. Decoded pixels are compared exactly for PNG and within a tolerance for
 * JPEG. A load that fails must leave the image empty.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TestPictures.h"

using engine::Image;

namespace {

struct PngLayout {
  const char* name;
  int colorType;
  int bitDepth;
  // Raw bytes of one 2 × 1 row in the file's own layout.
  std::vector<uint8_t> row;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  // Expected premultiplied RGBA of the two pixels.
  std::vector<uint8_t> expected;
};

bool writeRawPng(const std::string& path, const PngLayout& layout) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so it is set before the first call that
  // writes; both structs and the file are then released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, 2, 1, layout.bitDepth, layout.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette goes in before its alpha, and both before png_write_info, which writes them out.
  // An empty vector means that the layout has no such chunk.
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty())
    png_set_tRNS(png, info, layout.paletteAlpha.data(),
                 static_cast<int>(layout.paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  std::vector<uint8_t> row = layout.row;
  png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool writeJpeg(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // jpeg_set_defaults needs the colour space given above and sets a quality of its own, so this
  // comes after it.
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[static_cast<size_t>(x) * 3] = r;
    row[static_cast<size_t>(x) * 3 + 1] = g;
    row[static_cast<size_t>(x) * 3 + 2] = b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(f) == 0;
}

// Colour is multiplied by alpha over 255 and rounded: 200, 100, 50 at alpha 128 become 100, 50,
// 25. Four-bit grey is stretched: 0x0F holds the pixels 0 and 15, which become 0 and 255.
// Sixteen-bit 0x8000 becomes 128. Where alpha is 0 the colour becomes 0 too, as with the second
// palette entry.
TEST(ImageTest, EveryPngLayoutBecomesPremultipliedRgba) {
  const std::vector<PngLayout> layouts = {
      {"rgba 8",
       PNG_COLOR_TYPE_RGBA,
       8,
       {200, 100, 50, 255, 200, 100, 50, 128},
       {},
       {},
       {200, 100, 50, 255, 100, 50, 25, 128}},
      {"rgb 8",
       PNG_COLOR_TYPE_RGB,
       8,
       {10, 20, 30, 40, 50, 60},
       {},
       {},
       {10, 20, 30, 255, 40, 50, 60, 255}},
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, {0, 200}, {}, {}, {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey+alpha 8",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       {255, 0, 255, 51},
       {},
       {},
       {0, 0, 0, 0, 51, 51, 51, 51}},
      {"grey 4", PNG_COLOR_TYPE_GRAY, 4, {0x0F}, {}, {}, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"palette with transparency",
       PNG_COLOR_TYPE_PALETTE,
       8,
       {0, 1},
       {{255, 0, 0}, {0, 0, 255}},
       {255, 0},
       {255, 0, 0, 255, 0, 0, 0, 0}},
      {"rgba 16",
       PNG_COLOR_TYPE_RGBA,
       16,
       {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00,
        0x00},
       {},
       {},
       {255, 0, 128, 255, 0, 0, 0, 0}},
  };
  testsupport::TempFolder folder;
  for (const PngLayout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::string path = folder.file("picture.png");
    ASSERT_TRUE(writeRawPng(path, layout));
    Image image;
    ASSERT_TRUE(image.load(path));
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(image.pixels(), layout.expected);
  }
}

TEST(ImageTest, JpegDecodesToOpaqueRgba) {
  testsupport::TempFolder folder;
  std::string path = folder.file("photo.jpg");
  ASSERT_TRUE(writeJpeg(path, 16, 8, 40, 160, 220));
  Image image;
  ASSERT_TRUE(image.load(path));
  ASSERT_EQ(image.width(), 16);
  ASSERT_EQ(image.height(), 8);
  const std::vector<uint8_t>& p = image.pixels();
  for (size_t i = 0; i < p.size(); i += 4) {
    // The lossy coding may shift a colour a little, hence the 3 either way; alpha is not stored in
    // the file and must be exactly 255.
    EXPECT_NEAR(p[i], 40, 3);
    EXPECT_NEAR(p[i + 1], 160, 3);
    EXPECT_NEAR(p[i + 2], 220, 3);
    EXPECT_EQ(p[i + 3], 255);
  }
}

TEST(ImageTest, SavedPngKeepsAlphaAndReadsBackTheSamePixels) {
  testsupport::TempFolder folder;
  // Premultiplied: opaque orange, half-transparent green, fully transparent.
  std::vector<uint8_t> pixels = {255, 128, 0, 255, 0, 100, 0, 128, 0, 0, 0, 0};
  Image image;
  image.assign(3, 1, pixels);
  std::string path = folder.file("out.png");
  ASSERT_TRUE(image.savePng(path));

  // Read with libpng and not with Image, whose load multiplies by alpha again and would hide
  // whether the file holds straight or premultiplied colour.
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_read_info(png, info);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGBA);
  std::vector<uint8_t> row(12);
  png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  // The second pixel is at bytes 4 to 7. Its green of 100 at alpha 128 is stored as 100 * 255 /
  // 128, about 199, and loading gives 199 * 128 / 255, about 100 again.
  EXPECT_EQ(row[7], 128);
  EXPECT_NEAR(row[5], 199, 1);  // straight alpha in the file

  Image back;
  ASSERT_TRUE(back.load(path));
  EXPECT_EQ(back.pixels(), pixels);
}

TEST(ImageTest, UnreadableFilesFail) {
  testsupport::TempFolder folder;
  std::string path = folder.file("junk.png");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The first four bytes are those of a PNG signature and the rest is not, so a check of those
  // four alone would take this for a PNG.
  std::fputs("\x89PNG not really", f);
  std::fclose(f);
  Image image;
  EXPECT_FALSE(image.load(path));
  EXPECT_FALSE(image.load(folder.file("absent.png")));
  EXPECT_EQ(image.width(), 0);
  EXPECT_TRUE(image.pixels().empty());
}

}  // namespace
