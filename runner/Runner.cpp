#include "runner/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "ads/AdOverlay.h"
#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "app/Screens.h"
#include "app/SessionFields.h"
#include "backends/desktop/DesktopPlatform.h"
#include "backends/desktop/SdlAudioEngine.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "runner/AdTrace.h"
#include "runner/DemoRound.h"
#include "runner/Dump.h"
#include "runner/MonkeyRun.h"
#include "runner/ScriptPlayer.h"
#include "runner/TraceRecorder.h"

namespace runner {
namespace fs = std::filesystem;
namespace {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "lollylab").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local/share/lollylab").string();
  return (fs::temp_directory_path() / "lollylab").string();
}

std::string defaultAssetDir() {
#ifdef LOLLY_DEFAULT_ASSET_DIR
  return LOLLY_DEFAULT_ASSET_DIR;
#else
  return "assets";
#endif
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

// Settings given on the command line, written before launch: true/false or a whole number.
void writeStore(const Options& options, TraceRecorder& recorder) {
  engine::UserDefault& store = engine::UserDefault::getInstance();
  for (const auto& [key, value] : options.store) {
    if (value == "true" || value == "false") {
      store.setBoolForKey(key, value == "true");
      continue;
    }
    char* end = nullptr;
    long number = std::strtol(value.c_str(), &end, 10);
    if (*end == '\0' && number >= INT32_MIN && number <= INT32_MAX)
      store.setIntegerForKey(key, static_cast<int>(number));
    else
      recorder.error("--store " + key + ": not true, false or a whole number: " + value);
  }
}

class Run {
 public:
  explicit Run(const Options& options)
      : options_(options),
        trace_([this] { return clock_; }, [this] { return frames_; }),
        recorder_(trace_),
        adTrace_(trace_) {}

  int go();

 private:
  bool prepare();
  Script loadScript();
  ScriptPlayer::Hooks hooks();
  engine::Scene* firstScreen();
  int headless(ScriptPlayer& player);
  int windowed(ScriptPlayer& player);
  std::string dataPath(const std::string& name) const {
    return (fs::path(dataDir_) / name).string();
  }

  const Options& options_;
  Trace trace_;
  TraceRecorder recorder_;
  AdTrace adTrace_;
  std::string dataDir_;
  // Runs a headless game: its launch, its frames on the simulated clock, its drawing.
  std::optional<engine::HeadlessDriver> driver_;
  bool quit_ = false;
  std::vector<std::string> pendingScreenshots_;
  // Time since launch as the player lives it: it runs on while the app is in the background.
  double clock_ = 0;
  uint64_t frames_ = 0;
  std::optional<MonkeyResult> monkey_;
};

bool Run::prepare() {
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!options_.trace.empty() && !trace_.open(options_.trace)) {
    std::fprintf(stderr, "lollylab: cannot write the trace %s\n", options_.trace.c_str());
    return false;
  }
  std::string assets = options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir;
  if (options_.headless) {
    engine::HeadlessDriver::Options headless;
    headless.dataDir = dataDir_;
    headless.assetRoot = assets;
    // A monkey's millions of log lines go to the trace alone.
    headless.echoLog = options_.monkey.events == 0;
    // The application makes its own view at launch, as on a device.
    headless.presetView = false;
    driver_.emplace(headless);
    recorder_.followScenes();
  } else {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDataRoot(assets);
    files.setWritablePath(dataDir_);
    engine::UserDefault::getInstance().setFilePath(dataPath("settings.txt"));
  }
  writeStore(options_, recorder_);
  return true;
}

Script Run::loadScript() {
  std::string text = kDemoRound;
  if (!options_.script.empty() && !readFile(options_.script, text)) {
    recorder_.error("cannot read the script " + options_.script);
    text.clear();
  } else if (options_.script.empty() && options_.seconds) {
    text.clear();
  }
  Script script = parseScript(text);
  for (const ScriptError& e : script.errors) {
    recorder_.error(e.text);
    std::fprintf(stderr, "lollylab: %s: %s\n", options_.script.c_str(), e.text.c_str());
  }
  return script;
}

ScriptPlayer::Hooks Run::hooks() {
  ScriptPlayer::Hooks h;
  h.error = [this](const std::string& text) { recorder_.error(text); };
  h.quit = [this] { quit_ = true; };
  h.background = [] {
    if (auto* app = applicationHolder()) app->applicationDidEnterBackground();
  };
  h.foreground = [] {
    if (auto* app = applicationHolder()) app->applicationWillEnterForeground();
  };
  h.dump = [this](const std::string& file) {
    std::ofstream out(dataPath(file), std::ios::trunc);
    out << dumpNodeTree(engine::Director::getInstance().getActiveScene()) << '\n';
    if (out) recorder_.fileSaved(file);
  };
  h.screenshot = [this](const std::string& file) {
    if (engine::HeadlessGraphics* graphics = driver_ ? driver_->graphics() : nullptr) {
      if (!graphics->saveScreenshot(dataPath(file))) return false;
      recorder_.fileSaved(file);
      return true;
    }
    // In a window the next drawn frame is captured.
    pendingScreenshots_.push_back(file);
    return true;
  };
  return h;
}

engine::Scene* Run::firstScreen() {
  for (const auto& [name, value] : options_.session)
    if (!setSessionField(name, value)) recorder_.error("--session: no field " + name);
  if (options_.start.empty()) return createTitleScreen();
  if (engine::Scene* scene = createScreenByName(options_.start)) return scene;
  recorder_.error("--start: no screen " + options_.start);
  return createTitleScreen();
}

int Run::headless(ScriptPlayer& player) {
  engine::HeadlessDriver& driver = *driver_;
  recorder_.installAudio(std::make_unique<engine::RecordingAudioEngine>());
  // The frame is made before launch, so it takes the size launch will set from the game itself.
  driver.startDrawing(options_.monkey.events ? monkeyFrameSize(designSize) : designSize);
  driver.launch(*applicationHolder());

  double end = options_.seconds ? *options_.seconds : player.endTime() + 1.0;
  float dt = engine::Director::getInstance().getAnimationInterval();
  auto lastFrame = static_cast<uint64_t>(std::llround(end / dt));
  if (options_.monkey.events) {
    playMonkey(options_.monkey, driver, trace_, options_.stats, [&] {
      clock_ += dt;
      ++frames_;
      driver.advanceFrames(1);
    }, monkey_.emplace());
    lastFrame = 0;
  }
  while (!quit_ && frames_ < lastFrame) {
    clock_ += dt;
    ++frames_;
    player.beforeFrame(clock_);
    if (quit_) break;
    driver.advanceFrames(1);
  }
  if (options_.stats) std::printf("%s\n", driver.frameStats().summary().c_str());
  driver_.reset();
  return 0;
}

int Run::windowed(ScriptPlayer& player) {
  engine::DesktopPlatform::Options desktopOptions;
  desktopOptions.audio = false;
  engine::DesktopPlatform platform(desktopOptions);
  if (auto audio = engine::SdlAudioEngine::create())
    recorder_.installAudio(std::move(audio));
  else
    recorder_.installAudio(std::make_unique<engine::RecordingAudioEngine>());
  if (!platform.launch(*applicationHolder())) {
    std::fprintf(stderr, "lollylab: cannot open the game window\n");
    return 1;
  }
  // In a window the player closes the ads and answers the rating prompt.
  ads::AdPlugins::setFullScreenAutoClose(false);
  ads::AdOverlay overlay;
  engine::Director& director = engine::Director::getInstance();
  auto interval = std::chrono::duration<double>(director.getAnimationInterval());
  auto next = std::chrono::steady_clock::now();
  while (!quit_ && platform.view() && !platform.view()->windowShouldClose()) {
    float dt = director.getAnimationInterval();
    if (options_.seconds && frames_ >= static_cast<uint64_t>(std::llround(*options_.seconds / dt)))
      break;
    clock_ += dt;
    ++frames_;
    if (!options_.script.empty()) player.beforeFrame(clock_);
    overlay.update();
    if (pendingScreenshots_.empty()) {
      platform.frame(dt);
    } else {
      std::vector<uint8_t> pixels;
      platform.frame(dt, &pixels);
      engine::Size frame = platform.view()->getFrameSize();
      for (const std::string& file : pendingScreenshots_) {
        engine::Image image;
        image.assign(static_cast<int>(frame.width), static_cast<int>(frame.height), pixels);
        if (!pixels.empty() && image.savePng(dataPath(file)))
          recorder_.fileSaved(file);
        else
          recorder_.error("cannot take screenshot " + file);
      }
      pendingScreenshots_.clear();
    }
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    auto now = std::chrono::steady_clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;
  }
  if (options_.stats) std::printf("%s\n", platform.stats().summary().c_str());
  return 0;
}

int Run::go() {
  if (!prepare()) return 1;
  ScriptPlayer player(loadScript(), hooks());
  lollyLabMain(nullptr);
  AppDelegate::setFirstScreen([this] { return firstScreen(); });
  int code = options_.headless ? headless(player) : windowed(player);
  AppDelegate::setFirstScreen(nullptr);
  releaseApplication();
  trace_.flush();
  if (monkey_) code = endMonkey(*monkey_, recorder_.errors());
  return code;
}

}  // namespace

int runGame(const Options& options) {
  Run run(options);
  return run.go();
}

}  // namespace runner
