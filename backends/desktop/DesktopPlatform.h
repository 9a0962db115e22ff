// Runs the engine in a desktop window: opens SDL's video and audio, makes the window (through the
// view factory the application asks at launch), draws with the GL renderer, turns mouse and touch
// into engine touches, and paces frames at the director's interval. Minimising the window sends
// the application to the background; restoring it brings it back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/desktop/DesktopView.h"
#include "engine/events/Touch.h"
#include "engine/render/FrameStats.h"

namespace engine {

class Application;
class GLRenderer;
class HandOverWatch;
class RendererTextureBackend;

class DesktopPlatform {
 public:
  struct Options {
    DesktopView::Options window;
    // SDL2_mixer audio; off keeps the recording engine.
    bool audio = true;
  };

  explicit DesktopPlatform(Options options);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // Launches the application (its view comes from this platform); false when the window or the
  // renderer could not be made, or the application's launch failed.
  bool launch(Application& app);
  // Frames until the window is closed (or `maxFrames` have run, when above 0); returns 0.
  int run(int maxFrames = 0);
  // One frame of `dt` seconds: window events, update and draw, then present. With `capture`,
  // the drawn design area's pixels (premultiplied RGBA, top row first, without the letterbox's
  // bars) are read before presenting; the view's design area in frame gives their size.
  void frame(float dt, std::vector<uint8_t>* capture = nullptr);

  DesktopView* view() const { return view_; }
  GLRenderer* renderer() const { return renderer_.get(); }
  const FrameStats& stats() const { return stats_; }

 private:
  void handleEvents();
  void handleEvent(const SDL_Event& event);
  void touch(TouchPhase phase, int id, Vec2 framePoint);

  Options options_;
  Application* app_ = nullptr;
  DesktopView* view_ = nullptr;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<RendererTextureBackend> renderTextures_;
  FrameStats stats_;
  double lastFrameCpuEnd_ = 0;
  std::unique_ptr<HandOverWatch> handOvers_;
  bool mouseDown_ = false;
  bool minimised_ = false;
};

}  // namespace engine
