// The mixing screens look the same whether or not the renderer leaves out hidden quads and draws
// big pictures over their covers (but for a cover's rounding).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/render/GLRenderer.h"
#include "scenes/mixing/Grinding.h"
#include "scenes/mixing/SelectFlavour.h"
#include "tests/mixing/MixingTest.h"
#include "tests/render/PixelTest.h"

namespace {

struct Frames {
  std::vector<uint8_t> pixels;
  size_t culled = 0;   // quads left out
  size_t covered = 0;  // quads drawn over their covers
};

// Runs the screen for three seconds from a fresh launch and keeps the last frame.
Frames drawScreen(const std::function<engine::Scene*()>& first, bool culling) {
  ads::AdPlugins::resetForTests();
  SessionManager::destroyInstanceForTests();
  engine::HeadlessDriver::Options options = mixingtest::packOptions();
  options.render = true;
  Frames frames;
  {
    engine::HeadlessDriver driver(options);
    EXPECT_NE(driver.graphics(), nullptr);
    if (!driver.graphics()) return frames;
    driver.graphics()->renderer().setOcclusionCulling(culling);
    AppDelegate::setFirstScreen(first);
    lollyLabMain(nullptr);
    EXPECT_TRUE(driver.launch(*applicationHolder()));
    for (int frame = 0; frame < 180; ++frame) {
      driver.advanceFrames(1);
      frames.culled += driver.graphics()->renderer().getCulledQuads();
      frames.covered += driver.graphics()->renderer().getCoveredQuads();
    }
    EXPECT_TRUE(driver.graphics()->readPixels(frames.pixels));
  }
  AppDelegate::setFirstScreen(nullptr);
  releaseApplication();
  SessionManager::destroyInstanceForTests();
  ads::AdPlugins::resetForTests();
  return frames;
}

struct ScreenCase {
  const char* name;
  std::function<engine::Scene*()> create;
};

TEST(CullingDrawTest, MixingScreensDrawTheSameWithAndWithoutCulling) {
  const std::vector<ScreenCase> cases = {
      {"SelectFlavour", [] { return SelectFlavour::createScene(); }},
      {"Grinding", [] { return Grinding::createScene(); }},
  };
  size_t savedAcrossScreens = 0;
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frames culled = drawScreen(c.create, true);
    Frames whole = drawScreen(c.create, false);
    EXPECT_EQ(whole.culled + whole.covered, 0u);
    ASSERT_EQ(culled.pixels.size(), whole.pixels.size());
    EXPECT_LE(pixeltest::largestDifference(culled.pixels, whole.pixels), pixeltest::kCoverRounding);
    savedAcrossScreens += culled.culled + culled.covered;
  }
  // Some of what the screens draw is left out or drawn over its cover, so the comparison means
  // something.
  EXPECT_GT(savedAcrossScreens, 0u);
}

}  // namespace
