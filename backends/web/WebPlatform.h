// Runs the engine in a web page: the canvas's WebGL context (through the view factory the
// application asks at launch), the GL renderer, one frame for each of the browser's animation
// frames at the director's interval, mouse and touch as engine touches, the page's visibility as
// background and foreground, Web Audio, settings and photos kept in the page's storage (the
// writable folder lives in IndexedDB and is written through after every change), a saved photo
// offered as a download and the message box as a page dialog. Touches are taken once the whole
// asset pack has arrived; the title screen plays before that.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "engine/render/FrameStats.h"

namespace engine {

class Application;
class GLRenderer;
class RendererTextureBackend;
class WebAudioEngine;
class WebView;

class WebPlatform {
 public:
  WebPlatform();
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Launches the application (its view comes from this platform); false when the canvas has no
  // WebGL or the renderer could not be made.
  bool launch(Application& app);
  // Hands the frame loop to the browser; `beforeFrame` runs at the start of every frame.
  void start(std::function<void()> beforeFrame);

  WebView* view() const { return view_; }
  // The frames drawn so far, as the runner's --stats line sums them up.
  const FrameStats& stats() const { return stats_; }

 private:
  static EM_BOOL animationFrame(double timeMs, void* self);
  static EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL visibilityEvent(int type, const EmscriptenVisibilityChangeEvent* event,
                                 void* self);
  static EM_BOOL resizeEvent(int type, const EmscriptenUiEvent* event, void* self);
  static EM_BOOL contextEvent(int type, const void* reserved, void* self);

  bool makeRenderer();
  void dropRenderer();
  void frame(double timeMs);
  void touch(TouchPhase phase, int id, float clientX, float clientY);
  void setHidden(bool hidden);

  Application* app_ = nullptr;
  WebView* view_ = nullptr;
  WebAudioEngine* audio_ = nullptr;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<RendererTextureBackend> renderTextures_;
  std::function<void()> beforeFrame_;
  FrameStats stats_;
  double lastFrameMs_ = -1;
  bool mouseDown_ = false;
  bool hidden_ = false;
  int storageObserver_ = 0;
};

}  // namespace engine
