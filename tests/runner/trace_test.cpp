/*
 * Runs scenes in this process on the headless driver with a recorder attached, then reads the
 * trace file back. The first test drives a screen through a script, so that one tap sets off many
 * kinds of line, and takes each line apart to check its keys and values. The second saves pictures
 * from a render texture and compares the file lines as exact text. In both, the recorder is set up
 * before the first scene runs, and the trace is flushed before it is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "runner/Dump.h"
#include "runner/ScriptPlayer.h"
#include "runner/TraceRecorder.h"
#include "tests/runner/TraceLines.h"
#include "tests/support/DesignArea.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

using tracelines::Flat;
using tracelines::isBool;
using tracelines::isNumber;
using tracelines::isString;
using tracelines::parseFlat;

// The screen of the replay: a tap logs, plays a sound, writes a setting, shows a message box and
// hands over to the next screen.
class TapScreen : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    auto* picture = Sprite::create("Star.png");
    picture->setPosition(300, 500);
    addChild(picture);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [](Touch* t, Event*) {
      engine::log("tapped at %.0f %.0f", t->getLocation().x, t->getLocation().y);
      AudioEngine::getInstance().playEffect("Sounds/click.wav");
      // The test's folder holds no such file, so this call must leave no effect line.
      AudioEngine::getInstance().playEffect("Sounds/none.wav");
      // One boolean and one number, so that both forms of a store value reach the trace.
      UserDefault::getInstance().setBoolForKey("isMute", true);
      UserDefault::getInstance().setIntegerForKey("photono", 2);
      messageBox("Saved", "Photo");
      auto* next = Scene::create();
      Director::getInstance().replaceScene(
          TransitionScene::create(TransitionKind::FlipAngularRightOver, 0.5f, next));
    };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
  }
  std::string getDescription() const override { return "TapScreen"; }
};

TEST(Trace, EveryLineHasTheAgreedShape) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::writePng(folder.file("Star.png"), 40, 40));
  std::filesystem::create_directories(folder.file("Sounds"));
  std::ofstream(folder.file("Sounds/click.wav")) << "RIFF";
  HeadlessDriver::Options options;
  options.assetRoot = folder.path();
  HeadlessDriver driver(options);

  runner::Trace trace([] { return Director::getInstance().getTotalTime(); },
                      [] { return Director::getInstance().getTotalFrames(); });
  std::string tracePath = folder.file("trace.jsonl");
  ASSERT_TRUE(trace.open(tracePath));
  runner::TraceRecorder recorder(trace);
  recorder.installAudio(std::make_unique<RecordingAudioEngine>());

  auto* scene = Scene::create();
  scene->addChild(createNode<TapScreen>());
  driver.runScene(scene);
  AudioEngine::getInstance().playBackgroundMusic("Sounds/click.wav", true);

  std::string dumped;
  runner::ScriptPlayer::Hooks hooks;
  hooks.error = [&](const std::string& text) { recorder.error(text); };
  hooks.dump = [&](const std::string&) {
    // The tree stays in memory instead of going to a.json. The dump runs at 0.1, before the tap at
    // 0.2 replaces the screen, so it still shows TapScreen and its picture.
    dumped = runner::dumpNodeTree(Director::getInstance().getRunningScene());
    return true;
  };
  runner::ScriptPlayer player(
      runner::parseScript("0.1 dump a.json\n0.2 tap-picture Star.png\n0.5 tap-picture Gone.png\n"),
      hooks);
  // 90 frames last 1.5 seconds: the tap at 0.2 starts a half-second transition that is over by
  // about 0.7, and the failing command at 0.5 falls inside it.
  for (int i = 0; i < 90; ++i) {
    player.beforeFrame(Director::getInstance().getTotalTime());
    driver.advanceFrames(1);
  }
  // These calls give the stop-all line and the music stop line; without the first, the kind
  // "effects" would be missing at the end.
  AudioEngine::getInstance().stopAllEffects();
  AudioEngine::getInstance().stopBackgroundMusic();
  trace.flush();

  std::ifstream in(tracePath);
  std::string line;
  std::set<std::string> kinds;
  double lastT = -1;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    Flat f;
    std::vector<std::string> order;
    ASSERT_TRUE(parseFlat(line, f, order)) << line;
    ASSERT_GE(order.size(), 3u) << line;
    EXPECT_EQ(order[0], "t");
    EXPECT_EQ(order[1], "frame");
    EXPECT_EQ(order[2], "kind");
    ASSERT_TRUE(isNumber(f["t"]) && isNumber(f["frame"]) && isString(f["kind"])) << line;
    // The value is still raw text: in 0.117 the point is at 1 and the length is 5, and 5 - 1 = 4
    // covers the point and three digits.
    EXPECT_EQ(f["t"].size() - f["t"].find('.'), 4u) << "three decimals: " << line;
    double t = std::stod(f["t"]);
    EXPECT_GE(t, lastT);
    lastT = t;
    // Parsed strings keep their quotes, which are cut off here; the comparisons below that use f
    // directly include them.
    std::string kind = f["kind"].substr(1, f["kind"].size() - 2);
    kinds.insert(kind);
    // Compares whole sets, so a key too many fails as well as a key left out. The three common
    // keys are added here.
    auto has = [&](std::initializer_list<std::string> keys) {
      std::set<std::string> want(keys);
      want.insert({"t", "frame", "kind"});
      std::set<std::string> got(order.begin(), order.end());
      EXPECT_EQ(got, want) << line;
    };
    if (kind == "log") {
      has({"text"});
      EXPECT_TRUE(isString(f["text"]));
    } else if (kind == "effect") {
      has({"file"});
      EXPECT_EQ(f["file"], "\"Sounds/click.wav\"") << "only what really started";
    } else if (kind == "effects") {
      has({"op"});
      EXPECT_EQ(f["op"], "\"stop-all\"");
    } else if (kind == "music") {
      if (f["op"] == "\"play\"") {
        has({"op", "file", "loop"});
        EXPECT_TRUE(isBool(f["loop"]));
      } else {
        has({"op"});
        EXPECT_EQ(f["op"], "\"stop\"");
      }
    } else if (kind == "store") {
      has({"key", "value"});
      EXPECT_TRUE(isBool(f["value"]) || isNumber(f["value"])) << line;
    } else if (kind == "scene") {
      if (f["op"] == "\"replace\"") {
        has({"op", "to", "transition", "duration"});
        EXPECT_EQ(f["transition"], "\"flip-angular\"");
        EXPECT_EQ(std::stod(f["duration"]), 0.5);
      } else {
        has({"op", "name"});
        EXPECT_EQ(f["op"], "\"running\"");
      }
    } else if (kind == "messagebox") {
      has({"title", "text"});
    } else if (kind == "error") {
      has({"text"});
      EXPECT_NE(f["text"].find("Gone.png"), std::string::npos);
      EXPECT_NE(f["text"].find("line 3"), std::string::npos);
    } else {
      ADD_FAILURE() << "unexpected kind " << kind;
    }
  }
  EXPECT_GT(lines, 10);
  // A kind that never appeared is caught here; an unexpected one has already failed in the loop.
  EXPECT_EQ(kinds, (std::set<std::string>{"log", "effect", "effects", "music", "store", "scene",
                                          "messagebox", "error"}));
  EXPECT_NE(dumped.find("\"picture\":\"Star.png\""), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("\"type\":\"TapScreen\""), std::string::npos);
}

}  // namespace

namespace {

TEST(Trace, APictureSavedByTheGameIsAFileLine) {
  HeadlessDriver::Options options = testsupport::designedRun();
  options.render = true;
  HeadlessDriver driver(options);
  // Drawing and saving a picture needs graphics, so a machine without them skips the test instead
  // of failing it.
  if (!driver.graphics()) GTEST_SKIP() << "no headless GL here";
  testsupport::TempFolder folder;
  runner::Trace trace([] { return Director::getInstance().getTotalTime(); },
                      [] { return Director::getInstance().getTotalFrames(); });
  ASSERT_TRUE(trace.open(folder.file("trace.jsonl")));
  {
    // The block ends the recorder before the trace it was given is flushed and read.
    runner::TraceRecorder recorder(trace);
    driver.runScene(Scene::create());
    RenderTexture* photo = RenderTexture::create(32, 32);
    photo->clear(1, 0, 0, 1);
    photo->saveToFile("picture.png");
    // This save must leave no file line: the expected text below names just picture.png.
    photo->saveToFile("notes.txt");
    driver.advanceFrames(1);
    // A save is reported after a delay, so that much time has to pass before its line can appear.
    driver.advance(RenderTexture::kSaveReportDelay);
  }
  trace.flush();
  std::ifstream in(folder.file("trace.jsonl"));
  std::string line, files;
  while (std::getline(in, line))
    if (line.find("\"kind\":\"file\"") != std::string::npos) files += line + "\n";
  // Frame 7 at 60 frames a second is 7 / 60 = 0.1167 seconds, written as 0.117.
  EXPECT_EQ(
      files,
      "{\"t\":0.117,\"frame\":7,\"kind\":\"file\",\"op\":\"saved\",\"path\":\"picture.png\"}\n");
  // The picture lands in the driver's data folder, not in the folder that holds the trace.
  EXPECT_TRUE(std::filesystem::exists(driver.dataDir() + "/picture.png"));
}

}  // namespace
