/*
 * Sets up the engine's process-wide objects for a run without a window, then steps the director
 * frame by frame and measures each animated frame. The constructor resets the director, points
 * files, settings and audio at this run, and hooks observers that fill the record vectors. Drawing
 * starts in the constructor if a frame size is known, else after launch(). Touches go straight to
 * the director between frames, so their effects on animation show only once advanceFrames() runs.
 * The destructor takes the shared state down again, so runs in one process must follow one
 * another, not overlap.
 */
#include "backends/headless/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "backends/headless/HeadlessGraphics.h"
#include "backends/headless/HeadlessView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/HandOverWatch.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/DrawingState.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A size with zero or less in either direction counts as not known yet.
bool hasArea(Size size) { return size.width > 0 && size.height > 0; }

// mkdtemp() replaces the X's in place, which is why it gets the string's own buffer; if it fails,
// a fixed folder name is used instead.
std::string makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "lollylab-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (fs::temp_directory_path() / "lollylab-run").string();
  return pattern;
}

// Walks the active scene anew on each call. The pointers returned hold no reference, so use them
// before a frame or a scene change can free the nodes.
template <class Pred>
std::vector<Node*> collect(Pred pred) {
  std::vector<Node*> out;
  forEachInDrawOrder(Director::getInstance().getActiveScene(), DrawOrderScope::All, [&](Node* n) {
    if (pred(n)) out.push_back(n);
  });
  return out;
}

}  // namespace

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

HeadlessDriver::HeadlessDriver(Options options) {
  Director& director = Director::getInstance();
  director.reset();
  setLogEcho(options.echoLog);

  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = makeTempFolder();
    ownsDataDir_ = true;
  }
  // With an error code passed in, a folder that cannot be made does not throw out of the
  // constructor.
  std::error_code ec;
  fs::create_directories(dataDir_, ec);

  // The option wins over the environment variable, and the current folder is the last resort.
  std::string assets = options.assetRoot;
  if (assets.empty()) {
    const char* env = std::getenv("LOLLY_ASSET_DIR");
    assets = env ? env : ".";
  }
  FileUtils& files = FileUtils::getInstance();
  files.setDataRoot(assets);
  files.setSearchPaths({});
  files.setWritablePath(dataDir_);
  AudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());

  logSink_ = addLogSink(
      [this](LogLevel, std::string_view, std::string_view text) { log_.emplace_back(text); });
  UserDefault& settings = UserDefault::getInstance();
  settings.setFilePath((fs::path(dataDir_) / "settings.txt").string());
  settingsObserver_ =
      settings.addObserver([this](const std::string& key, const UserDefault::Value& v) {
        settingsWrites_.emplace_back(key, v);
      });
  sceneObserver_ =
      director.addSceneObserver([this](const SceneEvent& e) { sceneEvents_.push_back(e); });
  handOvers_ = std::make_unique<HandOverWatch>();
  // The pair is stored in the opposite order to the observer's arguments: the second one comes
  // first.
  messageBoxObserver_ = addMessageBoxObserver(
      [this](const std::string& m, const std::string& t) { messageBoxes_.emplace_back(t, m); });
  // A view the application makes by name at launch is headless too, through this factory.
  GLView::setDefaultViewFactory(
      [](const std::string& viewName) -> GLView* { return HeadlessView::create(viewName); });
  designSize_ = options.designSize;
  // A view the director already has is kept. Without a design size the new view gets no design
  // resolution here, and the application has to set it.
  if (options.presetView && !director.getOpenGLView()) {
    HeadlessView* view = HeadlessView::create("headless");
    if (hasArea(designSize_))
      view->setDesignResolutionSize(designSize_.width, designSize_.height,
                                    ResolutionPolicy::EXACT_FIT);
    director.setOpenGLView(view);
  }
  // With no size from the view or the options there is nothing to make a frame of, so launch()
  // tries again once the application has had its chance to set one.
  if (options.render) {
    if (hasArea(frameToDraw()))
      startDrawing();
    else
      drawAtLaunch_ = true;
  }
}

Size HeadlessDriver::frameToDraw() const {
  GLView* view = Director::getInstance().getOpenGLView();
  Size frame = view ? view->getFrameSize() : Size{};
  return hasArea(frame) ? frame : designSize_;
}

// Once drawing has started, further calls return true and ignore `pixels`: the frame keeps its
// first size. Fractions of a pixel are cut off, so 800.9 becomes 800.
bool HeadlessDriver::startDrawing(Size pixels) {
  if (graphics_) return true;
  Size frame = hasArea(pixels) ? pixels : frameToDraw();
  if (!hasArea(frame)) {
    warn("headless: no frame size to draw into before the design size is known");
    return false;
  }
  graphics_ =
      HeadlessGraphics::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
  // The director gets a plain pointer; graphics_ keeps ownership and must outlive its use.
  if (graphics_) Director::getInstance().setRenderer(&graphics_->renderer());
  return graphics_ != nullptr;
}

void HeadlessDriver::prepareDrawing() {
  if (graphics_) graphics_->renderer().prepareDrawingStates(loadDrawingStates());
}

// The director is reset first, while the renderer it points to still exists. The observers capture
// `this`, so they are removed before the records they write to are destroyed.
HeadlessDriver::~HeadlessDriver() {
  Director::getInstance().reset();
  graphics_.reset();
  removeLogSink(logSink_);
  UserDefault::getInstance().removeObserver(settingsObserver_);
  removeMessageBoxObserver(messageBoxObserver_);
  AudioEngine::setInstance(nullptr);
  AutoreleasePool::current().drain();
  setLogEcho(true);
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

// The result is the application's own; a failure to start drawing does not change it.
bool HeadlessDriver::launch(Application& app) {
  app.initGLContextAttrs();
  bool ok = app.applicationDidFinishLaunching();
  AutoreleasePool::current().drain();
  if (drawAtLaunch_) {
    // Cleared before the attempt, so a later launch() does not repeat it.
    drawAtLaunch_ = false;
    startDrawing();
  }
  return ok;
}

void HeadlessDriver::clearRecords() {
  log_.clear();
  settingsWrites_.clear();
  sceneEvents_.clear();
  messageBoxes_.clear();
}

void HeadlessDriver::runScene(Scene* scene) {
  Director::getInstance().runWithScene(scene);
  AutoreleasePool::current().drain();
}

// Runs the director's loop with a fixed time step, while the real clock only feeds the statistics.
// Frames run while the director is not animating still go through the loop but leave no sample.
void HeadlessDriver::advanceFrames(int frames) {
  Director& director = Director::getInstance();
  for (int i = 0; i < frames; ++i) {
    auto start = std::chrono::steady_clock::now();
    // What the process did since the last frame (the touches it was given) counts in this one.
    double cpuStart = frameStats_.frames() > 0 ? lastFrameCpuEnd_ : FrameStats::processCpuMs();
    // Read before the loop runs, since the frame itself may stop or start the animation.
    bool animating = director.isAnimating();
    director.mainLoop(director.getAnimationInterval());
    if (!animating) continue;
    // The frame is not drawn until the rasteriser has finished it.
    double finishMs = 0;
    if (graphics_) {
      auto drawn = std::chrono::steady_clock::now();
      graphics_->renderer().finish();
      finishMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn)
              .count();
    }
    // Touches are handled between frames, outside this stopwatch, so their time is added to the
    // frame that follows them.
    double totalMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() +
        director.takeTouchHandlingMs();
    FrameSample sample;
    // Render time is capped at the total, so that update time cannot turn negative. With 5 ms in
    // total, 2 ms of drawing and 1 ms of finishing, rendering gets 3 ms and updating 2 ms.
    sample.renderMs =
        graphics_ ? std::min(graphics_->renderer().getLastFrameCpuMs() + finishMs, totalMs) : 0;
    sample.updateMs = totalMs - sample.renderMs;
    sample.drawCalls = graphics_ ? graphics_->renderer().getDrawCalls() : 0;
    // The next sample counts CPU time from this point, which leaves no gap between frames for work
    // to go missing in.
    lastFrameCpuEnd_ = FrameStats::processCpuMs();
    sample.cpuMs = lastFrameCpuEnd_ - cpuStart;
    sample.handingOver = handOvers_->frameEnded();
    frameStats_.addFrame(sample);
  }
}

// At 60 frames a second, 0.02 s is 1.2 frames and runs one; 0.005 s is 0.3 and runs none.
void HeadlessDriver::advance(double seconds) {
  double interval = Director::getInstance().getAnimationInterval();
  advanceFrames(static_cast<int>(std::llround(seconds / interval)));
}

void HeadlessDriver::touchDown(float x, float y, int id) {
  Director::getInstance().handleTouch(TouchPhase::Began, id, {x, y});
}
void HeadlessDriver::touchMove(float x, float y, int id) {
  Director::getInstance().handleTouch(TouchPhase::Moved, id, {x, y});
}
void HeadlessDriver::touchUp(float x, float y, int id) {
  Director::getInstance().handleTouch(TouchPhase::Ended, id, {x, y});
}
void HeadlessDriver::touchCancel(float x, float y, int id) {
  Director::getInstance().handleTouch(TouchPhase::Cancelled, id, {x, y});
}

// No frame runs after the touch is lifted; advance the clock to see what the tap sets going.
void HeadlessDriver::tap(float x, float y, int id) {
  touchDown(x, y, id);
  advanceFrames(1);
  touchUp(x, y, id);
}

// At least one frame runs, however short the time. At 60 frames a second, 0.05 s from x 0 to 300
// gives three frames, each followed by a move: to 100, 200 and 300. The touch is then lifted at
// the end point with no frame in between.
void HeadlessDriver::drag(Vec2 from, Vec2 to, double seconds, int id) {
  double interval = Director::getInstance().getAnimationInterval();
  int frames = std::max(1, static_cast<int>(std::llround(seconds / interval)));
  touchDown(from.x, from.y, id);
  for (int i = 1; i <= frames; ++i) {
    advanceFrames(1);
    Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    touchMove(p.x, p.y, id);
  }
  touchUp(to.x, to.y, id);
}

// With no application to pass the event to, the director is stopped directly; foreground() mirrors
// this.
void HeadlessDriver::background() {
  if (auto* app = Application::getInstance())
    app->applicationDidEnterBackground();
  else
    Director::getInstance().stopAnimation();
}

void HeadlessDriver::foreground() {
  if (auto* app = Application::getInstance())
    app->applicationWillEnterForeground();
  else
    Director::getInstance().startAnimation();
}

std::vector<Node*> HeadlessDriver::findByPicture(const std::string& file, bool visibleOnly) const {
  return collect([&](Node* n) {
    return n->getPictureFile() == file && (!visibleOnly || n->isVisibleInTree());
  });
}

std::vector<Node*> HeadlessDriver::findByClass(const std::string& className) const {
  return collect([&](Node* n) { return n->getDescription() == className; });
}

std::vector<Node*> HeadlessDriver::findByName(const std::string& name) const {
  return collect([&](Node* n) { return n->getName() == name; });
}

// The match drawn first, hidden nodes included, or null when there is none.
Node* HeadlessDriver::findFirstByPicture(const std::string& file) const {
  auto nodes = findByPicture(file);
  return nodes.empty() ? nullptr : nodes.front();
}

// Matches the whole text of a line, not a part of it.
bool HeadlessDriver::hasLogLine(const std::string& text) const {
  return std::find(log_.begin(), log_.end(), text) != log_.end();
}

size_t HeadlessDriver::countLogLines(const std::string& text) const {
  return static_cast<size_t>(std::count(log_.begin(), log_.end(), text));
}

// The cast is unchecked: it holds as long as the engine installed by the constructor has not been
// replaced.
RecordingAudioEngine& HeadlessDriver::audio() const {
  return static_cast<RecordingAudioEngine&>(AudioEngine::getInstance());
}

}  // namespace engine
