/*
 * Drives the application hooks, the sound engine, message boxes and the writable folder through a
 * headless driver and reads back the results. TestApp notes its hooks in a journal and counts the
 * ticks of a scheduled layer, so one test can check both the order of the hooks and whether frames
 * still run. Each test makes its own driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

class TestApp : public Application {
 public:
  explicit TestApp(std::vector<std::string>& journal) : journal_(journal) {}
  void initGLContextAttrs() override {
    journal_.push_back("attrs");
    GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
  }
  bool applicationDidFinishLaunching() override {
    journal_.push_back("launched");
    auto* scene = Scene::create();
    auto* layer = Layer::create();
    scene->addChild(layer);
    // An interval of 0 ticks once a frame, so ticks counts the frames that really ran.
    layer->schedule([this](float) { ++ticks; }, 0.0f, "tick");
    Director::getInstance().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    journal_.push_back("background");
    // Stops the ticks: the driver goes on advancing frames in the background, but the count stays
    // at 10.
    Director::getInstance().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    journal_.push_back("foreground");
    Director::getInstance().startAnimation();
  }
  int ticks = 0;

 private:
  std::vector<std::string>& journal_;
};

TEST(Application, HooksAreCalledAndBackgroundFreezesTheFrameLoop) {
  HeadlessDriver driver;
  std::vector<std::string> journal;
  TestApp app(journal);
  EXPECT_EQ(Application::getInstance(), &app);
  ASSERT_TRUE(driver.launch(app));
  driver.advanceFrames(10);
  EXPECT_EQ(app.ticks, 10);
  driver.background();
  driver.advanceFrames(10);
  EXPECT_EQ(app.ticks, 10);
  driver.foreground();
  driver.advanceFrames(5);
  EXPECT_EQ(app.ticks, 15);
  EXPECT_EQ(journal, (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
  EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
}

TEST(Audio, RecordsWhatPlaysAndSkipsMissingFiles) {
  testsupport::TempFolder folder;
  HeadlessDriver::Options options;
  // Set before the driver is built from the options; the folder is declared first and so outlives
  // the driver.
  options.assetRoot = folder.path();
  HeadlessDriver driver(options);
  // The file only has to exist under this name: a PNG inside is enough, as the engine here records
  // calls.
  ASSERT_TRUE(testsupport::writePng(folder.file("Sounds/click.mp3"), 1, 1));
  AudioEngine& audio = AudioEngine::getInstance();
  audio.playBackgroundMusic("Sounds/click.mp3", true);
  EXPECT_NE(audio.playEffect("Sounds/click.mp3"), 0u);
  // 0 is the answer for a sound that did not start.
  EXPECT_EQ(audio.playEffect("Sounds/nothere.wav"), 0u);
  EXPECT_EQ(audio.playEffect("click.mp3"), 0u) << "sounds are named with their folder";
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  using Op = RecordingAudioEngine::Call::Op;
  std::vector<Op> ops;
  for (auto& c : driver.audio().calls()) ops.push_back(c.op);
  // The two missing effects leave a log line but no call.
  EXPECT_EQ(ops,
            (std::vector<Op>{Op::PlayMusic, Op::PlayEffect, Op::StopAllEffects, Op::StopMusic}));
  EXPECT_TRUE(driver.hasLogLine("missing file: Sounds/nothere.wav"));
  EXPECT_TRUE(driver.hasLogLine("missing file: click.mp3"));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(MessageBoxes, ObserversHearEveryBox) {
  HeadlessDriver driver;
  messageBox("Thanks for playing", "Lolly Lab");
  ASSERT_EQ(driver.messageBoxes().size(), 1u);
  // The pair holds the second argument first.
  EXPECT_EQ(driver.messageBoxes()[0].first, "Lolly Lab");
  EXPECT_EQ(driver.messageBoxes()[0].second, "Thanks for playing");
}

TEST(Files, WritableFolderIsTheRunsDataFolder) {
  HeadlessDriver driver;
  // The path ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(FileUtils::getInstance().getWritablePath(), driver.dataDir() + "/");
}

}  // namespace
