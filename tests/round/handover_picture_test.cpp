// The game's own hand-overs that show the old screen as a picture, the title's flip to the
// flavour choice and the cross-fade home from the eating screen, look the same whether the old
// screen is copied out of the frame or drawn again into a picture of its own: the real screens,
// settled, tapped the way a player taps, and compared pixel for pixel part-way through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/ScreenRegistry.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/mixing/MixingTest.h"

namespace {

struct Shown {
  std::vector<uint8_t> pixels;
  float progress = 0;
};

// Launches `screen`, lets it settle, taps `button` and draws until the hand-over is `progress`
// of the way.
Shown handOverFrom(const std::string& screen, const std::string& button, float progress,
                   bool frameCopies) {
  ads::AdPlugins::resetForTests();
  SessionManager::destroyInstanceForTests();
  engine::ParticleSystem::setRandomSeed(1);
  Shown shown;
  {
    engine::HeadlessDriver driver(mixingtest::packOptions());
    EXPECT_TRUE(driver.startDrawing(designSize));
    if (!driver.graphics()) return shown;
    driver.graphics()->renderer().setFrameCopies(frameCopies);
    AppDelegate::setFirstScreen([screen] { return createScreenByName(screen); });
    lollyLabMain(nullptr);
    EXPECT_TRUE(driver.launch(*applicationHolder()));
    driver.advance(3.0);
    std::vector<engine::Node*> found = driver.findByPicture(button, true);
    EXPECT_FALSE(found.empty()) << button;
    if (!found.empty()) {
      engine::Size size = found.front()->getContentSize();
      engine::Rect box = found.front()->getNodeToWorldTransform().apply(
          engine::Rect{0, 0, size.width, size.height});
      driver.tap(box.getMidX(), box.getMidY());
      engine::Director& director = engine::Director::getInstance();
      for (int frame = 0; frame < 60; ++frame) {
        driver.advanceFrames(1);
        auto* t = dynamic_cast<engine::TransitionScene*>(director.getRunningScene());
        if (t && t->getProgress() >= progress) {
          shown.progress = t->getProgress();
          EXPECT_TRUE(driver.graphics()->readPixels(shown.pixels));
          break;
        }
      }
    }
  }
  AppDelegate::setFirstScreen(nullptr);
  releaseApplication();
  SessionManager::destroyInstanceForTests();
  ads::AdPlugins::resetForTests();
  return shown;
}

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

TEST(HandOverPicture, TheGamesFlipAndCrossFadeLookTheSameCopiedOrDrawnAgain) {
  registerScreens();
  struct Case {
    const char* screen;
    const char* button;
  };
  for (Case c : {Case{"MainMenu", "MM_play_btn.png"}, Case{"Eating", "E_home_btn.png"}}) {
    SCOPED_TRACE(c.screen);
    Shown copied = handOverFrom(c.screen, c.button, 0.3f, true);
    Shown drawnAgain = handOverFrom(c.screen, c.button, 0.3f, false);
    ASSERT_FALSE(copied.pixels.empty());
    ASSERT_GT(copied.progress, 0.0f) << "part-way through, not its first frame";
    EXPECT_EQ(copied.progress, drawnAgain.progress);
    EXPECT_LE(largestDifference(copied.pixels, drawnAgain.pixels), 2);
  }
}

}  // namespace
