// The moulding screens look the same whether or not the renderer leaves out hidden quads: the
// upturned mould and its fill are drawn flipped, the stick list clips, the shapes slide (but for
// a cover's rounding where big pictures are drawn over their covers).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/render/GLRenderer.h"
#include "scenes/freezing/FreezingScreen.h"
#include "scenes/moulding/PouringScene.h"
#include "scenes/moulding/SelectShape.h"
#include "scenes/moulding/SelectStick.h"
#include "tests/mixing/MixingTest.h"
#include "tests/render/PixelTest.h"

namespace {

struct Frames {
  std::vector<uint8_t> pixels;
  size_t culled = 0;
  size_t cut = 0;  // quads drawn in parts
};

using Play = std::function<void(engine::HeadlessDriver&)>;

// Runs the screen from a fresh launch with the given finger work and keeps the last frame.
Frames drawScreen(const std::function<engine::Scene*()>& first, const Play& play, bool culling) {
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
    driver.advanceFrames(1);
    play(driver);
    frames.culled = driver.graphics()->renderer().getCulledQuads();
    frames.cut = driver.graphics()->renderer().getCutQuads();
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
  Play play;
  // Some big picture lies in good part under opaque ones and is drawn in parts.
  bool cut = false;
};

TEST(CullingDrawTest, MouldingScreensDrawTheSameWithAndWithoutCulling) {
  const std::vector<ScreenCase> cases = {
      {"SelectShape mid-roll", [] { return SelectShape::createScene(); },
       [](engine::HeadlessDriver& d) { d.advanceFrames(40); }},
      {"PouringScene half full",
       [] {
         SessionManager::getSharedInstance()->shape = 6;
         SessionManager::getSharedInstance()->flavour = 13;
         return PouringScene::createScene();
       },
       [](engine::HeadlessDriver& d) {
         d.advanceFrames(10);
         d.touchDown(301, 861);
         d.advanceFrames(100);
       }},
      {"SelectStick scrolled", [] { return SelectStick::createScene(); },
       [](engine::HeadlessDriver& d) {
         d.drag({500, 552}, {200, 552}, 0.4);
       }},
      // The fridge: a big picture of it lies in good part under opaque ones.
      {"FreezingScreen", [] { return FreezingScreen::createScene(); },
       [](engine::HeadlessDriver& d) { d.advanceFrames(60); }, true},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frames culled = drawScreen(c.create, c.play, true);
    Frames whole = drawScreen(c.create, c.play, false);
    EXPECT_EQ(whole.culled + whole.cut, 0u);
    EXPECT_EQ(culled.cut > 0, c.cut);
    ASSERT_EQ(culled.pixels.size(), whole.pixels.size());
    ASSERT_FALSE(culled.pixels.empty());
    EXPECT_LE(pixeltest::largestDifference(culled.pixels, whole.pixels), pixeltest::kCoverRounding);
  }
}

}  // namespace
