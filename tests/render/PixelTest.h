// Shared ground for the pixel tests: a headless driver that draws, pictures written on the fly,
// and reading back the frame at design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/support/DesignArea.h"
#include "tests/support/TestPictures.h"

namespace pixeltest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Each channel within `tolerance`.
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected,
                                       int tolerance = 3) {
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// A big picture drawn over its cover's triangles instead of its quad's has its texture
// coordinates interpolated over other triangles: either filtering weight may round by a step
// (1/256) the other way, which moves a colour by up to two where neighbouring texels differ by a
// whole channel. A pixel left out or drawn twice is far more.
inline constexpr int kCoverRounding = 2;

// The most any byte of two frames differs by (the whole range when their sizes differ).
inline int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// A picture of straight (not premultiplied) RGBA pixels, top row first, chosen per pixel.
inline bool writePicture(const std::string& path, int width, int height,
                         const std::function<Rgba(int x, int y)>& pixel) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgba c = pixel(x, y);
      uint8_t* p =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
      p[3] = static_cast<uint8_t>(c.a);
    }
  engine::Image image;
  engine::Image::premultiply(rgba);
  image.assign(width, height, std::move(rgba));
  return image.savePng(path);
}

class PixelTest : public ::testing::Test {
 protected:
  PixelTest() : driver_(options()) {
    engine::FileUtils::getInstance().setDataRoot(pictures_.path());
  }

  static engine::HeadlessDriver::Options options() {
    engine::HeadlessDriver::Options o = testsupport::designedRun();
    o.render = true;
    return o;
  }

  void SetUp() override { ASSERT_NE(driver_.graphics(), nullptr) << "no headless GL context"; }

  std::string picture(const std::string& name, int width, int height,
                      const std::function<Rgba(int, int)>& pixel) {
    EXPECT_TRUE(writePicture(pictures_.file(name), width, height, pixel));
    return name;
  }
  std::string solid(const std::string& name, int width, int height, Rgba color) {
    return picture(name, width, height, [color](int, int) { return color; });
  }

  engine::GLRenderer& renderer() { return driver_.graphics()->renderer(); }

  // Draws one frame and keeps its pixels.
  void frame() {
    driver_.advanceFrames(1);
    ASSERT_TRUE(driver_.graphics()->readPixels(pixels_));
  }

  // The frame pixel under a design point (frame and design are both 621 × 1104).
  Rgba at(float x, float y) const {
    int w = driver_.graphics()->width();
    int h = driver_.graphics()->height();
    int px = static_cast<int>(x);
    int py = h - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= w || py >= h || pixels_.empty()) return {-1, -1, -1, -1};
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  testsupport::TempFolder pictures_;
  engine::HeadlessDriver driver_;
  std::vector<uint8_t> pixels_;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

}  // namespace pixeltest
