/*
 * Carries one game from checked options to an exit code. A Run checks the input, sets up the data
 * folder, trace and logs, parses the script, then drives the application frame by frame, either on
 * a simulated clock or in a window paced by the real one. Both loops advance the same clock and
 * frame counter, which the trace reads, and hand the clock to the script player, whose hooks act
 * back on the Run. Teardown goes in the opposite order: the game first, then the trace and log
 * outputs, so that what the game reports while closing is still heard.
 */
#include "runner/Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "ads/AdOverlay.h"
#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "app/Screens.h"
#include "app/SessionFields.h"
#include "backends/desktop/DesktopPlatform.h"
#include "backends/desktop/DesktopView.h"
#include "backends/desktop/SdlAudioEngine.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "runner/AdTrace.h"
#include "runner/DataFolder.h"
#include "runner/DemoRound.h"
#include "runner/Dump.h"
#include "runner/MonkeyRun.h"
#include "runner/OptionCheck.h"
#include "runner/ScriptPlayer.h"
#include "runner/TraceRecorder.h"

namespace runner {
namespace fs = std::filesystem;
namespace {

// Ctrl-C or a kill ends a headless run as its quit command would, so that its data folder goes
// and its trace is complete.
volatile std::sig_atomic_t stopRequested = 0;
// Sets a flag and nothing more, because very little is allowed inside a signal handler. The script
// loop in headless() reads it between frames.
extern "C" void requestStop(int) { stopRequested = 1; }

// Settings given on the command line (checked before: true, false or a whole number), written
// before launch.
void writeStore(const Options& options) {
  engine::UserDefault& store = engine::UserDefault::getInstance();
  for (const auto& [key, value] : options.store) {
    // The text alone picks the stored type: "true" and "false" become booleans, and anything else
    // is stored as a base-10 integer.
    if (value == "true" || value == "false")
      store.setBoolForKey(key, value == "true");
    else
      store.setIntegerForKey(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
  }
}

class Run {
 public:
  // The trace gets functions rather than values so that it can read the current time and frame
  // whenever it needs them. clock_ and frames_ are declared after trace_ and so are initialised
  // later; the functions may be called only once construction is over. The recorder and the ad
  // trace are built on trace_, which must stay declared before them.
  explicit Run(const Options& options)
      : options_(options),
        trace_([this] { return clock_; }, [this] { return frames_; }),
        recorder_(trace_),
        adTrace_(trace_) {}

  int go();

 private:
  // Every problem of the command line on standard error and in the trace; false when there was
  // one.
  bool inputUsable(const CheckedInput& input);
  bool displayAvailable();
  void showLog();
  bool prepare();
  void finish();
  Script loadScript(const std::string& text);
  void scriptError(const std::string& text);
  ScriptPlayer::Hooks hooks();
  engine::Scene* firstScreen();
  int headless(ScriptPlayer& player);
  int windowed(ScriptPlayer& player);
  // The ways of drawing the run used, into the --drawing-states file; false when it failed.
  bool writeDrawingStates(const engine::GLRenderer* renderer);
  std::string dataPath(const std::string& name) const {
    return (fs::path(dataDir_) / name).string();
  }

  // Held by reference, so the caller's Options must outlive the Run.
  const Options& options_;
  std::string assetDir_;
  Trace trace_;
  TraceRecorder recorder_;
  AdTrace adTrace_;
  std::string dataDir_;
  // Created only for a headless run without --data. Elsewhere an empty path from it means that no
  // temporary folder is in use.
  TemporaryDataFolder temporaryData_;
  std::ofstream logFile_;
  std::ofstream drawingStatesFile_;
  // Zero means that no sink was added, for this one and the next.
  int logFileSink_ = 0;
  int stderrSink_ = 0;
  // Counts both lines that could not be parsed and commands that failed while playing; --strict
  // turns a count above zero into a failing exit code.
  int scriptErrors_ = 0;
  // Runs a headless game: its launch, its frames on the simulated clock, its drawing.
  std::optional<engine::HeadlessDriver> driver_;
  // Set by the script's quit command; both frame loops watch it.
  bool quit_ = false;
  std::vector<std::string> pendingScreenshots_;
  // Time since launch as the player lives it: it runs on while the app is in the background.
  double clock_ = 0;
  uint64_t frames_ = 0;
  // Holds a value only after a monkey run, and go() then takes the exit code from it.
  std::optional<MonkeyResult> monkey_;
};

bool Run::inputUsable(const CheckedInput& input) {
  if (input.problems.empty()) return true;
  for (const InputProblem& p : input.problems)
    std::fprintf(stderr, "lollylab: %s\n", p.message.c_str());
  std::fprintf(stderr, "lollylab: nothing was run; see lollylab --help\n");
  // A refused command line never reaches prepare() or finish(), so the trace is opened, filled and
  // flushed here. If it cannot be opened, the problems have still been printed on standard error.
  if (!options_.trace.empty() && trace_.open(options_.trace)) {
    for (const InputProblem& p : input.problems) recorder_.error(p.trace);
    trace_.flush();
  }
  return false;
}

bool Run::displayAvailable() {
  std::string missing = engine::DesktopView::missingDisplay();
  if (missing.empty()) return true;
  std::fprintf(
      stderr,
      "lollylab: no display to open the game window on (%s).\n"
      "  To play without a window:       lollylab --headless [--script FILE] [--seconds N]\n"
      "  To open it in a virtual screen: xvfb-run -a -s \"-screen 0 1280x1024x24\" lollylab ...\n",
      missing.c_str());
  if (!options_.trace.empty() && trace_.open(options_.trace)) {
    recorder_.error("no display: " + missing);
    trace_.flush();
  }
  return false;
}

// The trace hears every log line; standard error only warnings and errors, unless asked. The run
// writes standard error's lines itself, so that nothing the back ends set changes them.
void Run::showLog() {
  engine::setLogEcho(false);
  // The function is called again after the driver is made and after it is destroyed, to switch the
  // echo off once more. Without this return each of those calls would add a sink, and lines would
  // be printed twice.
  if (stderrSink_) return;
  // With --log FILE the full log goes to the file, and standard error keeps to warnings and
  // errors.
  bool everything = options_.log && options_.logFile.empty();
  stderrSink_ = engine::addLogSink(
      [everything](engine::LogLevel level, std::string_view tag, std::string_view text) {
        if (!everything && level < engine::LogLevel::Warning) return;
        // A string_view need not end in a zero byte, so the lengths are passed along with the
        // pointers.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
      });
}

// Picks the data folder first, because everything later depends on it: the folder given, else a
// temporary one when headless, else the user's own. The steps that can fail all come before the
// log sinks are added, so a false return leaves no sink behind that points into this Run.
bool Run::prepare() {
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
  } else if (options_.headless) {
    std::string error;
    if (!temporaryData_.create(error)) {
      std::fprintf(stderr, "lollylab: %s\n", error.c_str());
      return false;
    }
    dataDir_ = temporaryData_.path();
    std::fprintf(stderr, "lollylab: data folder %s (%s)\n", dataDir_.c_str(),
                 options_.keepData ? "kept at exit" : "removed at exit; --keep-data keeps it");
  } else {
    dataDir_ = userDataFolder();
  }
  if (options_.fullRedraw && !options_.headless)
    std::fprintf(stderr,
                 "lollylab: --full-redraw changes nothing in a window: its frames are "
                 "always drawn whole\n");
  if (options_.keepData && temporaryData_.path().empty())
    std::fprintf(stderr, "lollylab: --keep-data changes nothing here: %s is kept anyway\n",
                 dataDir_.c_str());
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!options_.trace.empty() && !trace_.open(options_.trace)) {
    std::fprintf(stderr, "lollylab: cannot write the trace %s\n", options_.trace.c_str());
    return false;
  }
  // Opened before the game starts, so that an unwritable path stops the run at once and not after
  // it has been played.
  if (!options_.drawingStates.empty()) {
    drawingStatesFile_.open(options_.drawingStates, std::ios::trunc);
    if (!drawingStatesFile_) {
      std::fprintf(stderr, "lollylab: cannot write the drawing states %s\n",
                   options_.drawingStates.c_str());
      return false;
    }
  }
  if (!options_.logFile.empty()) {
    logFile_.open(options_.logFile, std::ios::trunc);
    // The sink keeps a pointer to this Run and writes to logFile_, so finish() must remove it
    // before the file is closed.
    logFileSink_ =
        engine::addLogSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
          logFile_ << tag << ": " << text << '\n';
        });
  }
  showLog();
  if (options_.headless) {
    engine::HeadlessDriver::Options headless;
    headless.dataDir = dataDir_;
    headless.assetRoot = assetDir_;
    // The application makes its own view at launch, as on a device.
    headless.presetView = false;
    driver_.emplace(headless);
    showLog();
    recorder_.followScenes();
  } else {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDataRoot(assetDir_);
    files.setWritablePath(dataDir_);
    engine::UserDefault::getInstance().setFilePath(dataPath("settings.txt"));
  }
  // Placed after both branches because each first tells the engine which data folder to use;
  // settings written earlier could not count on landing there.
  writeStore(options_);
  return true;
}

Script Run::loadScript(const std::string& text) {
  // The demo round stands in only when neither --script nor --seconds is given. With --seconds 30
  // alone, the text from the input check is parsed instead.
  Script script = parseScript(options_.script.empty() && !options_.seconds ? kDemoRound : text);
  for (const ScriptError& e : script.errors) scriptError(e.text);
  return script;
}

// Shared by parse errors and by the player's error hook, so both are traced, printed and counted
// alike.
void Run::scriptError(const std::string& text) {
  recorder_.error(text);
  std::fprintf(stderr, "lollylab: %s: %s\n",
               options_.script.empty() ? "demo round" : options_.script.c_str(), text.c_str());
  ++scriptErrors_;
}

ScriptPlayer::Hooks Run::hooks() {
  ScriptPlayer::Hooks h;
  h.error = [this](const std::string& text) { scriptError(text); };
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
    // Closing before the test matters: buffered text may fail to reach the disk only at this
    // point, and the stream then reports it.
    out.close();
    if (!out) return false;
    recorder_.fileSaved(file);
    return true;
  };
  h.screenshot = [this](const std::string& file) {
    // Headless, the picture is saved at once and the result is known here. In a window the name is
    // only queued, so true means accepted, and windowed() reports a later failure itself.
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

// Handed to AppDelegate by go() as the maker of the first screen. The session fields are set
// before any screen is made, so that the screen can read them while it is being built. A screen
// that cannot be made gives way to the title screen and the run goes on.
engine::Scene* Run::firstScreen() {
  for (const auto& [name, value] : options_.session) setSessionField(name, value);
  if (options_.start.empty()) return createTitleScreen();
  if (engine::Scene* scene = createScreenByName(options_.start)) return scene;
  recorder_.error("--start: screen " + options_.start + " could not be made");
  std::fprintf(stderr, "lollylab: the screen %s could not be made\n", options_.start.c_str());
  return createTitleScreen();
}

int Run::headless(ScriptPlayer& player) {
  engine::HeadlessDriver& driver = *driver_;
  recorder_.installAudio(std::make_unique<engine::RecordingAudioEngine>());
  // The frame is made before launch, so it takes the size launch will set from the game itself.
  driver.startDrawing(options_.monkey.events ? monkeyFrameSize(designSize) : designSize);
  if (options_.fullRedraw && driver.graphics())
    driver.graphics()->renderer().setPartialRedraw(false);
  driver.prepareDrawing();
  driver.launch(*applicationHolder());

  // Without --seconds the run lasts one second beyond the player's end time, leaving room for the
  // effects of the last command.
  double end = options_.seconds ? *options_.seconds : player.endTime() + 1.0;
  float dt = engine::Director::getInstance().getAnimationInterval();
  // Rounded because dt is a float: for --seconds 2 at an interval of 1/60, end / dt comes out just
  // below 120, and plain truncation would lose a frame.
  auto lastFrame = static_cast<uint64_t>(std::llround(end / dt));
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  // The monkey advances the same clock and frame count through the callback, so its trace lines
  // carry the right times. Its result is created in place in monkey_ and filled in by the call.
  if (options_.monkey.events) {
    playMonkey(
        options_.monkey, driver, trace_, options_.stats,
        [&] {
          clock_ += dt;
          ++frames_;
          driver.advanceFrames(1);
        },
        monkey_.emplace());
    // Keeps the loop below from running, since no frame count is less than zero; the script is not
    // played after a monkey.
    lastFrame = 0;
  }
  while (!quit_ && !stopRequested && frames_ < lastFrame) {
    // Time moves on before the commands run, so the first frame stands at dt and not at zero. A
    // command is thus carried out before its frame is drawn, and a quit ends the loop without
    // drawing that frame.
    clock_ += dt;
    ++frames_;
    player.beforeFrame(clock_);
    if (quit_) break;
    driver.advanceFrames(1);
  }
  // From here on a second Ctrl-C ends the process in the usual way, even if the teardown hangs.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (options_.stats) std::printf("%s\n", driver.frameStats().summary().c_str());
  // The renderer belongs to the driver, so its drawing states and the statistics above must be
  // taken before the driver is destroyed.
  bool written = writeDrawingStates(driver.graphics() ? &driver.graphics()->renderer() : nullptr);
  driver_.reset();
  showLog();
  // The shell's usual code for a program ended by Ctrl-C, 128 + 2; it is returned for SIGTERM too
  // and takes precedence over a failed write.
  if (stopRequested) return 130;
  return written ? 0 : 1;
}

int Run::windowed(ScriptPlayer& player) {
  engine::DesktopPlatform::Options desktopOptions;
  // The platform is told not to set up audio because the engine is chosen below and goes through
  // the recorder. When no SDL engine can be made, a recording one takes its place and the game
  // still runs.
  desktopOptions.audio = false;
  engine::DesktopPlatform platform(desktopOptions);
  if (auto audio = engine::SdlAudioEngine::create())
    recorder_.installAudio(std::move(audio));
  else
    recorder_.installAudio(std::make_unique<engine::RecordingAudioEngine>());
  if (!platform.launch(*applicationHolder())) {
    std::fprintf(stderr, "lollylab: cannot open the game window (the warnings above say why)\n");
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
    // The demo round that loadScript() may have supplied is not played in a window; only a script
    // that was asked for is.
    if (!options_.script.empty()) player.beforeFrame(clock_);
    overlay.update();
    if (pendingScreenshots_.empty()) {
      platform.frame(dt);
    } else {
      // One captured frame serves all the names queued so far, with its size taken from the design
      // area after drawing. An empty buffer counts as a failed capture.
      std::vector<uint8_t> pixels;
      platform.frame(dt, &pixels);
      engine::Size frame = platform.view()->getDesignAreaInFrame().size;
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
    // Each deadline is counted from the previous deadline, not from the time of waking, so small
    // oversleeps do not add up. After a stall the deadline is reset to now, which drops the lost
    // frames and avoids a burst of hurried ones.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    auto now = std::chrono::steady_clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;
  }
  if (options_.stats) std::printf("%s\n", platform.stats().summary().c_str());
  return writeDrawingStates(platform.renderer()) ? 0 : 1;
}

// Returns true when no file was asked for. A null renderer leaves the file empty, and the result
// depends on the close, where late write errors show.
bool Run::writeDrawingStates(const engine::GLRenderer* renderer) {
  if (!drawingStatesFile_.is_open()) return true;
  if (renderer) drawingStatesFile_ << engine::writeDrawingStates(renderer->getDrawingStatesUsed());
  drawingStatesFile_.close();
  if (drawingStatesFile_.fail()) {
    std::fprintf(stderr, "lollylab: cannot write the drawing states %s\n",
                 options_.drawingStates.c_str());
    return false;
  }
  return true;
}

// Returns 2 for unusable input and 1 when there is no display or the preparation fails. From
// launch onwards every path reaches the cleanup below, even when the window could not be opened.
int Run::go() {
#ifdef LOLLY_DEFAULT_ASSET_DIR
  assetDir_ = options_.assetDir.empty() ? LOLLY_DEFAULT_ASSET_DIR : options_.assetDir;
#else
  assetDir_ = options_.assetDir.empty() ? "assets" : options_.assetDir;
#endif
  CheckedInput input = checkInput(options_, assetDir_);
  if (!inputUsable(input)) return 2;
  if (!options_.headless && !displayAvailable()) return 1;
  if (!prepare()) return 1;
  // Parsing has to wait for prepare(), because bad lines are written to the trace that it opens.
  ScriptPlayer player(loadScript(input.scriptText), hooks());
  lollyLabMain(nullptr);
  AppDelegate::setFirstScreen([this] { return firstScreen(); });
  int code = options_.headless ? headless(player) : windowed(player);
  // The function set above holds a pointer to this Run, so it is withdrawn before the Run ends.
  AppDelegate::setFirstScreen(nullptr);
  releaseApplication();
  finish();
  if (code == 0 && options_.strict && scriptErrors_ > 0) {
    std::fprintf(stderr, "lollylab: %d script command%s could not be carried out (--strict)\n",
                 scriptErrors_, scriptErrors_ == 1 ? "" : "s");
    code = 1;
  }
  // Comes last so that the monkey's verdict replaces any code set before it, including those for
  // --strict and for an interrupted run.
  if (monkey_) code = endMonkey(*monkey_, recorder_.errors());
  return code;
}

void Run::finish() {
  trace_.flush();
  // Sinks go before the file they write to is closed, and the engine's own echo is switched back
  // on for whatever is logged afterwards.
  if (logFileSink_) engine::removeLogSink(logFileSink_);
  if (stderrSink_) engine::removeLogSink(stderrSink_);
  engine::setLogEcho(true);
  logFile_.close();
  if (temporaryData_.path().empty()) return;
  if (options_.keepData) {
    temporaryData_.keep();
    std::fprintf(stderr, "lollylab: kept the data folder %s\n", dataDir_.c_str());
    return;
  }
  // Whatever the run saved goes with the folder; say so, so that nobody looks for it.
  std::vector<std::string> saved = temporaryData_.savedFiles();
  if (saved.empty()) return;
  std::string names;
  // Names at most five files: seven saved files give five names followed by ", ...".
  for (size_t i = 0; i < saved.size() && i < 5; ++i) names += (i ? ", " : "") + saved[i];
  if (saved.size() > 5) names += ", ...";
  std::fprintf(stderr,
               "lollylab: removed the data folder with what the run saved in it (%s); keep it with "
               "--keep-data or --data DIR\n",
               names.c_str());
}

}  // namespace

int runGame(const Options& options) {
  Run run(options);
  return run.go();
}

}  // namespace runner
