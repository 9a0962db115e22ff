// A frame drawn only where it changed is the frame drawn whole: the monkey plays the real game
// from launch through its screens, hand-overs and gestures, once with each way of drawing, and
// every frame of the two runs is compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/HandOver.h"
#include "core/ScreenRegistry.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "runner/Monkey.h"
#include "runner/MonkeyPlaybook.h"
#include "tests/mixing/MixingTest.h"

namespace {

struct Played {
  std::vector<uint64_t> frames;  // a hash of each frame's pixels
  double drawnShare = 0;         // summed over the frames drawn
  size_t framesDrawn = 0;
  size_t screensReached = 0;
};

uint64_t hashOf(const std::vector<uint8_t>& pixels) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t byte : pixels) hash = (hash ^ byte) * 0x100000001b3ull;
  return hash;
}

Played play(uint64_t seed, bool partial) {
  ads::AdPlugins::resetForTests();
  SessionManager::destroyInstanceForTests();
  engine::ParticleSystem::setRandomSeed(1);
  Played run;
  {
    engine::HeadlessDriver driver(mixingtest::packOptions());
    // A quarter of the pixels each way: the boxes still fall between pixels as at full size.
    EXPECT_TRUE(driver.startDrawing({155, 276}));
    if (!driver.graphics()) return run;
    engine::GLRenderer& renderer = driver.graphics()->renderer();
    renderer.setPartialRedraw(partial);
    lollyLabMain(nullptr);
    EXPECT_TRUE(driver.launch(*applicationHolder()));

    runner::MonkeyOptions options;
    options.events = 250;
    options.seed = seed;
    runner::Monkey::Host host;
    std::vector<uint8_t> pixels;
    host.frame = [&] {
      driver.advanceFrames(1);
      EXPECT_TRUE(driver.graphics()->readPixels(pixels));
      run.frames.push_back(hashOf(pixels));

      if (renderer.getDrawCalls() > 0 || renderer.getLastDrawnShare() < 1) {
        run.drawnShare += renderer.getLastDrawnShare();
        ++run.framesDrawn;
      }
    };
    host.background = [] { applicationHolder()->applicationDidEnterBackground(); };
    host.foreground = [] { applicationHolder()->applicationWillEnterForeground(); };
    host.tidy = [&driver] {
      driver.clearRecords();
      driver.clearFrameStats();
    };
    host.renderer = &renderer;
    host.screen = designSize;
    host.playbook = runner::gamePlaybook();
    host.backPicture = runner::kBackButtonPicture;
    host.screens = screenNames();
    runner::Monkey monkey(options, std::move(host));
    const runner::MonkeyResult& result = monkey.run();
    EXPECT_TRUE(result.stall.empty()) << result.stall;
    for (const auto& [name, times] : result.screens)
      if (times > 0) ++run.screensReached;
  }
  releaseApplication();
  SessionManager::destroyInstanceForTests();
  ads::AdPlugins::resetForTests();
  return run;
}

TEST(PartialRedraw, EveryFrameOfTheGameIsTheFrameDrawnWhole) {
  registerScreens();
  for (uint64_t seed : {3u, 11u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Played whole = play(seed, false);
    Played partial = play(seed, true);
    ASSERT_EQ(partial.frames.size(), whole.frames.size()) << "the same events, the same frames";
    ASSERT_FALSE(whole.frames.empty());
    for (size_t i = 0; i < whole.frames.size(); ++i)
      ASSERT_EQ(partial.frames[i], whole.frames[i])
          << "frame " << i << " of " << whole.frames.size();
    // The game was played, and mostly drawn in part, so the comparison means something.
    EXPECT_GE(whole.screensReached, 3u);
    ASSERT_GT(partial.framesDrawn, 0u);
    EXPECT_LT(partial.drawnShare / static_cast<double>(partial.framesDrawn), 0.8);
  }
}

}  // namespace
