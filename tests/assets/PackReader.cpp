/*
 * Turns asset files, held whole in memory as byte strings, into small result structs the tests can
 * compare. PNG, JPEG and MP3 decoding goes through libraries, while the MP3 frame walk and the WAV
 * reader parse the bytes by hand. The readers share no state and can be called in any order.
 * Failure is reported through `ok`, so an empty string from an unreadable file ends as a result
 * that is not ok; check it first, since some failures leave other fields filled.
 */
#include "tests/assets/PackReader.h"

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace packtest {

// A variable that is set but empty counts as unset.
std::filesystem::path packDir() {
  const char* env = std::getenv("LOLLY_ASSET_DIR");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(LOLLY_ASSET_DIR);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

struct PngSource {
  const std::string* bytes;
  size_t offset;
};

// libpng expects exactly `length` bytes, so a short source must not return: png_error jumps back
// to the setjmp in readPngHeader.
void readFromString(png_structp png, png_bytep out, png_size_t length) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (src->offset + length > src->bytes->size()) png_error(png, "truncated");
  std::memcpy(out, src->bytes->data() + src->offset, length);
  src->offset += length;
}

}  // namespace

PngHeader readPngHeader(const std::string& bytes) {
  PngHeader h;
  // The check consumes nothing: the source still starts at offset 0, and libpng reads the
  // signature again itself.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return h;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource src{&bytes, 0};
  // Errors in the calls below land here. `h` may have changed since setjmp, which makes its value
  // indeterminate, so a fresh header is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngHeader{};
  }
  png_set_read_fn(png, &src, readFromString);
  png_read_info(png, info);
  h.width = static_cast<int>(png_get_image_width(png, info));
  h.height = static_cast<int>(png_get_image_height(png, info));
  // Only a real alpha channel counts; a palette picture with a transparency chunk gives false.
  h.hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  h.ok = h.width > 0 && h.height > 0;
  png_destroy_read_struct(&png, &info, nullptr);
  return h;
}

Image decodePng(const std::string& bytes) {
  Image img;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return img;
  // Must precede PNG_IMAGE_SIZE, which depends on the format: a 3x2 picture needs 3 * 2 * 4 = 24
  // bytes.
  image.format = PNG_FORMAT_RGBA;
  img.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, img.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return Image{};
  }
  img.width = static_cast<int>(image.width);
  img.height = static_cast<int>(image.height);
  img.ok = true;
  return img;
}

namespace {

// `base` must stay first, because jpegFail casts libjpeg's pointer to it back to the whole struct.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which exits the process; an error_exit handler must not
// return.
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace

JpegHeader readJpegHeader(const std::string& bytes) {
  JpegHeader h;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = jpegFail;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return JpegHeader{};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
    h.width = static_cast<int>(info.image_width);
    h.height = static_cast<int>(info.image_height);
    h.components = info.num_components;
    h.ok = h.width > 0 && h.height > 0;
  }
  jpeg_destroy_decompress(&info);
  return h;
}

// Steps from header to header by computed frame length and never searches for a sync, so stray
// bytes between frames or a trailing tag fail the whole file.
Mp3Info scanMp3(const std::string& bytes) {
  static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                    112, 128, 160, 192, 224, 256, 320, 0};
  static const int kRates[4] = {44100, 48000, 32000, 0};
  Mp3Info m;
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0, n = bytes.size();
  // The tag size holds seven bits per byte and leaves out the 10-byte header: 00 00 02 01 is 2 *
  // 128 + 1 = 257, so frames start at 267.
  if (n >= 10 && std::memcmp(d, "ID3", 3) == 0)
    i = 10 + ((d[6] & 0x7F) << 21 | (d[7] & 0x7F) << 14 | (d[8] & 0x7F) << 7 | (d[9] & 0x7F));
  while (i + 4 <= n) {
    bool sync = d[i] == 0xFF && (d[i + 1] & 0xE0) == 0xE0;
    int version = (d[i + 1] >> 3) & 3, layer = (d[i + 1] >> 1) & 3;
    // Table entries of 0 mark values rejected below, before `rate` is used as a divisor.
    int bitrate = kBitrates[d[i + 2] >> 4], rate = kRates[(d[i + 2] >> 2) & 3];
    int padding = (d[i + 2] >> 1) & 1, mode = d[i + 3] >> 6;
    // MPEG-1 (version 3), Layer III (layer 1).
    if (!sync || version != 3 || layer != 1 || bitrate == 0 || rate == 0) return Mp3Info{};
    if (m.frames == 0) {
      m.sampleRate = rate;
      m.channels = mode == 3 ? 1 : 2;
    } else if (rate != m.sampleRate) {
      return Mp3Info{};
    }
    // At 128 kbit/s and 44100 Hz this is 417 bytes, or 418 with padding.
    i += static_cast<size_t>(144000 * bitrate / rate + padding);
    ++m.frames;
  }
  // A last frame cut short carries `i` past `n`, and one to three leftover bytes leave it below;
  // both fail.
  m.ok = m.frames > 0 && i == n;
  m.seconds = m.ok ? m.frames * 1152.0 / m.sampleRate : 0;
  return m;
}

WavInfo readWav(const std::string& bytes) {
  WavInfo w;
  auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return w;
  // The RIFF size leaves out its own first 8 bytes.
  if (u32(4) + 8 != bytes.size()) return w;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    size_t size = u32(at + 4), body = at + 8;
    if (body + size > bytes.size()) return WavInfo{};
    if (id == "fmt ") {
      // The 16-byte minimum keeps the field reads below, up to body + 15, inside the chunk.
      if (size < 16 || u16(body) != 1) return WavInfo{};
      w.channels = static_cast<int>(u16(body + 2));
      w.sampleRate = static_cast<int>(u32(body + 4));
      w.bitsPerSample = static_cast<int>(u16(body + 14));
      haveFormat = w.channels > 0 && w.sampleRate > 0 && w.bitsPerSample == 16;
    } else if (id == "data" && haveFormat) {
      // A stereo chunk of 1002 bytes gives 250 frames; the 2 bytes over make `ok` false, though
      // the samples are kept.
      size_t frames = size / static_cast<size_t>(2 * w.channels);
      w.seconds = static_cast<double>(frames) / w.sampleRate;
      int peak = 0;
      w.samples.reserve(size / 2);
      for (size_t s = 0; s + 1 < size; s += 2) {
        int v = static_cast<int16_t>(u16(body + s));
        peak = std::max(peak, std::abs(v));
        w.samples.push_back(static_cast<float>(v / 32768.0));
      }
      w.peak = peak / 32767.0;
      w.ok = size % static_cast<size_t>(2 * w.channels) == 0;
      return w;
    }
    // Chunks start on even offsets, and the pad byte is not in `size`: a 5-byte body advances by
    // 6.
    at = body + size + (size & 1);
  }
  return WavInfo{};
}

DecodedMp3 decodeMp3(const std::string& bytes) {
  DecodedMp3 out;
  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error),
                                                                  mpg123_delete);
  if (!handle) return out;
  mpg123_handle* mh = handle.get();
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clears the accepted formats so that only 16-bit output remains, which the two-byte sample loop
  // depends on.
  mpg123_format_none(mh);
  for (long rate : {32000L, 44100L, 48000L})
    mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(mh) != MPG123_OK) return out;
  if (mpg123_feed(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) !=
      MPG123_OK)
    return out;
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    size_t done = 0;
    int status = mpg123_read(mh, buffer.data(), buffer.size(), &done);
    // Samples are taken before the status is examined, so bytes delivered with a final status are
    // not lost.
    for (size_t i = 0; i + 1 < done; i += 2) {
      int16_t v = static_cast<int16_t>(buffer[i] | buffer[i + 1] << 8);
      out.samples.push_back(static_cast<float>(v / 32768.0));
    }
    if (status == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      out.sampleRate = static_cast<int>(rate);
      out.channels = channels;
      continue;
    }
    if (status == MPG123_OK) continue;
    // The whole file was fed at once, so a request for more input means the end was reached.
    out.ok = status == MPG123_NEED_MORE || status == MPG123_DONE;
    break;
  }
  out.ok = out.ok && out.channels > 0 && !out.samples.empty();
  return out;
}

}  // namespace packtest
