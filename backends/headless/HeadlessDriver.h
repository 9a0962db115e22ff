// Runs the engine headless on a simulated clock, for tests and the runner: every frame advances
// exactly the director's frame interval. Touches are injected at design coordinates (origin
// bottom-left); nodes are found by picture, class or name; log lines, sounds, settings writes,
// message boxes and scene changes are recorded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/FrameStats.h"

namespace engine {

class Node;
class Scene;
class Application;
class HeadlessGraphics;
class HandOverWatch;

class HeadlessDriver {
 public:
  struct Options {
    // Writable folder (settings, photos); a fresh temporary folder when empty.
    std::string dataDir;
    // Root of the data files; the LOLLY_ASSET_DIR environment variable when empty.
    std::string assetRoot;
    // Echo log lines to standard error.
    bool echoLog = false;
    // Give the director a view at once; without it the application makes its own at launch.
    bool presetView = true;
    // Draw every frame with the GL renderer on a surfaceless EGL context (graphics()): from the
    // start when the size is known by then, else from launch.
    bool render = false;
    // The design area (design units) of a run that launches no application, or that must draw
    // before launch: the view's design resolution and the drawn frame's size in pixels. Empty:
    // the application sets it at launch.
    Size designSize;
  };

  HeadlessDriver();
  explicit HeadlessDriver(Options options);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  const std::string& dataDir() const { return dataDir_; }
  // Has the renderer build the software rasteriser's code for every way of drawing the asset
  // pack lists, so that no frame waits for it later (a drawing run, before launch).
  void prepareDrawing();
  // The renderer, frame read-back and screenshots of a drawing run; null otherwise.
  HeadlessGraphics* graphics() const { return graphics_.get(); }
  // Draws every frame from now on into a frame of `pixels` (empty: the view's frame, else the
  // design size of the options). False, with a log line, without a usable GL or a size.
  bool startDrawing(Size pixels = {});
  // Update and render time (until the rasteriser has finished the frame), process CPU time,
  // draw calls and hand-overs of every frame run while the game was animating.
  const FrameStats& frameStats() const { return frameStats_; }
  void clearFrameStats() { frameStats_.clear(); }

  // Calls the application's surface-attributes and launch hooks, as a back end's loop does.
  bool launch(Application& app);
  void runScene(Scene* scene);

  void advanceFrames(int frames);
  // Whole frames: seconds / frame interval, rounded to the nearest frame.
  void advance(double seconds);
  double time() const { return Director::getInstance().getTotalTime(); }

  void touchDown(float x, float y, int id = 0);
  void touchMove(float x, float y, int id = 0);
  void touchUp(float x, float y, int id = 0);
  void touchCancel(float x, float y, int id = 0);
  // Down, then up one frame later.
  void tap(float x, float y, int id = 0);
  // Down at the start, a move every frame for `seconds`, up at the end.
  void drag(Vec2 from, Vec2 to, double seconds, int id = 0);
  void background();
  void foreground();

  // Nodes of the active scene in draw order.
  std::vector<Node*> findByPicture(const std::string& file, bool visibleOnly = false) const;
  std::vector<Node*> findByClass(const std::string& className) const;
  std::vector<Node*> findByName(const std::string& name) const;
  Node* findFirstByPicture(const std::string& file) const;

  const std::vector<std::string>& logLines() const { return log_; }
  bool hasLogLine(const std::string& text) const;
  size_t countLogLines(const std::string& text) const;
  RecordingAudioEngine& audio() const;
  UserDefault& settings() const { return UserDefault::getInstance(); }
  const std::vector<std::pair<std::string, UserDefault::Value>>& settingsWrites() const {
    return settingsWrites_;
  }
  const std::vector<SceneEvent>& sceneEvents() const { return sceneEvents_; }
  const std::vector<std::pair<std::string, std::string>>& messageBoxes() const {
    return messageBoxes_;
  }
  // Forgets the log lines, settings writes, scene changes and message boxes recorded so far, so
  // that a long run keeps its size.
  void clearRecords();

 private:
  // The view's frame, else the design size of the options (empty when neither is known).
  Size frameToDraw() const;

  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::vector<std::string> log_;
  std::vector<std::pair<std::string, UserDefault::Value>> settingsWrites_;
  std::vector<SceneEvent> sceneEvents_;
  std::vector<std::pair<std::string, std::string>> messageBoxes_;
  int logSink_ = 0;
  int settingsObserver_ = 0;
  int sceneObserver_ = 0;
  int messageBoxObserver_ = 0;
  Size designSize_;
  bool drawAtLaunch_ = false;
  std::unique_ptr<HeadlessGraphics> graphics_;
  std::unique_ptr<HandOverWatch> handOvers_;
  FrameStats frameStats_;
  double lastFrameCpuEnd_ = 0;
};

}  // namespace engine
