/*
 * Connects the engine to the browser. The constructor installs the hooks the engine calls, launch
 * runs the application and builds the renderer, and start registers the page's events and the
 * animation loop, in that order. From then on the browser drives the object through static
 * callbacks, which get it back from their user pointer. Mouse and touch events meet in touch,
 * which turns window coordinates into design units for the Director. The renderer comes and goes
 * with the WebGL context, so each frame checks that there is one.
 */
#include "backends/web/WebPlatform.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "backends/web/WebAudioEngine.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/RendererTextureBackend.h"

namespace engine {
namespace {

// The same selector as in the view, so the input and context events belong to the element that has
// the context.
constexpr const char* kCanvas = "#canvas";
// A frame that comes this much early still counts as on time (the browser's frames jitter).
constexpr double kFrameSlackMs = 3.0;
// A long stall (a hidden tab, a debugger) must not throw the game forward.
constexpr double kLongestStepMs = 250.0;

}  // namespace

WebPlatform::WebPlatform() {
  GLView::setDefaultViewFactory([this](const std::string& name) -> GLView* {
    WebView* view = WebView::create(name);
    // A plain pointer: the platform never releases the view, and a failed creation leaves view_ as
    // it was.
    if (view) view_ = view;
    return view;
  });
  auto audio = std::make_unique<WebAudioEngine>();
  // Taken before the move gives the engine away. The concrete type is kept because warm and
  // setSuspended are not part of the AudioEngine overrides.
  audio_ = audio.get();
  AudioEngine::setInstance(std::move(audio));
  setMessageBoxPresenter([](const std::string& message, const std::string& title) {
    lolly_web_show_message(title.c_str(), message.c_str());
  });
  storageObserver_ = UserDefault::getInstance().addObserver(
      [](const std::string&, const UserDefault::Value&) { lolly_web_flush_storage(); });
  RenderTexture::setSavedObserver([](const std::string& fileName) {
    std::string path = FileUtils::getInstance().getWritablePath() + fileName;
    lolly_web_flush_storage();
    lolly_web_offer_download(path.c_str(), fileName.c_str());
  });
}

// The event listeners go first because each holds a pointer to this object. dropRenderer uses
// view_, so it comes before the Director's reset and the pool's drain, which can free the view.
// The view factory captures this and has to be cleared too.
WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  RenderTexture::setSavedObserver(nullptr);
  UserDefault::getInstance().removeObserver(storageObserver_);
  dropRenderer();
  Director::getInstance().reset();
  AutoreleasePool::current().drain();
  setMessageBoxPresenter(nullptr);
  GLView::setDefaultViewFactory(nullptr);
  AudioEngine::setInstance(nullptr);
}

bool WebPlatform::launch(Application& app) {
  app_ = &app;
  // Comes before the application launches, because WebView::create reads the context attributes
  // when the view is made.
  app.initGLContextAttrs();
  bool ok = app.applicationDidFinishLaunching();
  Director& director = Director::getInstance();
  if (!director.getOpenGLView()) director.setOpenGLView(GLView::createDefault("Lolly Lab"));
  // WebView::create autoreleases the view, so the Director is given it before the pool is drained.
  AutoreleasePool::current().drain();
  // view_ is still null when the canvas gave no context; the last test refuses a view that this
  // platform did not make.
  if (!ok || !view_ || director.getOpenGLView() != view_) return false;
  // The view first fitted the canvas while it was being created, before the application could set
  // a design size on it. Fitting again gives the renderer the right frame size.
  view_->fitToWindow();
  if (!makeRenderer()) return false;
  audio_->warm("Sounds");
  return true;
}

// Builds the renderer at the view's frame size and lends it to the Director and to RenderTexture.
// It runs at launch and again after a lost context returns. GL objects belong to a context, so the
// view's is made current first.
bool WebPlatform::makeRenderer() {
  view_->makeCurrent();
  Size frame = view_->getFrameSize();
  renderer_ = std::make_unique<GLRenderer>(0, static_cast<int>(frame.width),
                                           static_cast<int>(frame.height));
  // The failed renderer is dropped before the Director gets a pointer to it; frame then finds none
  // and draws nothing.
  if (!renderer_->isReady()) {
    logTagged(LogLevel::Error, "web", "the game's shaders do not build in this browser");
    renderer_.reset();
    return false;
  }
  renderer_->setDesignSize(view_->getDesignResolutionSize());
  Director::getInstance().setRenderer(renderer_.get());
  renderTextures_ = std::make_unique<RendererTextureBackend>(*renderer_);
  RenderTexture::setBackend(renderTextures_.get());
  return true;
}

// Takes back the pointers lent to the Director and RenderTexture before destroying what they point
// to. The texture backend was built on the renderer, so it goes first. The context is made current
// so that any GL calls made while the renderer is destroyed reach the right one.
void WebPlatform::dropRenderer() {
  Director::getInstance().setRenderer(nullptr);
  if (RenderTexture::getBackend() == renderTextures_.get()) RenderTexture::setBackend(nullptr);
  renderTextures_.reset();
  if (view_) view_->makeCurrent();
  renderer_.reset();
}

void WebPlatform::start(std::function<void()> beforeFrame) {
  beforeFrame_ = std::move(beforeFrame);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPlatform::mouseEvent);
  // Moves and the release are heard on the whole window, so a drag that leaves the canvas ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebPlatform::mouseEvent);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebPlatform::mouseEvent);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPlatform::touchEvent);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPlatform::touchEvent);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPlatform::touchEvent);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPlatform::touchEvent);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::visibilityEvent);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 &WebPlatform::resizeEvent);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &WebPlatform::contextEvent);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, &WebPlatform::contextEvent);
  // The event reports only changes, so a page that was opened in a hidden tab is found by asking
  // once.
  EmscriptenVisibilityChangeEvent visibility{};
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
      visibility.hidden)
    setHidden(true);
  emscripten_request_animation_frame_loop(&WebPlatform::animationFrame, this);
}

EM_BOOL WebPlatform::animationFrame(double timeMs, void* self) {
  static_cast<WebPlatform*>(self)->frame(timeMs);
  return EM_TRUE;
}

void WebPlatform::frame(double timeMs) {
  Director& director = Director::getInstance();
  double intervalMs = director.getAnimationInterval() * 1000.0;
  // The browser may call more often than the game draws. With an interval of 16.7 ms, a call 8.3
  // ms after the last frame is skipped and one from 13.7 ms on is taken. A skipped call leaves
  // lastFrameMs_ alone, so the gap keeps growing until a frame is due.
  if (lastFrameMs_ >= 0 && timeMs - lastFrameMs_ < intervalMs - kFrameSlackMs) return;
  // A negative lastFrameMs_ means there is no earlier frame to measure from, so the step is one
  // interval. After a stall of 2000 ms the step is 250 ms.
  double stepMs = lastFrameMs_ < 0 ? intervalMs : std::min(timeMs - lastFrameMs_, kLongestStepMs);
  lastFrameMs_ = timeMs;
  // The time is already recorded here, so the clock keeps running without a renderer and the first
  // frame after the context returns gets an ordinary step.
  if (hidden_ || !renderer_ || !view_) return;
  if (beforeFrame_) beforeFrame_();

  Size size = view_->getFrameSize();
  // Set every frame because resizeEvent changes only the view; this is how a new size reaches the
  // renderer.
  renderer_->setFrameSize(static_cast<int>(size.width), static_cast<int>(size.height));
  renderer_->setDesignSize(view_->getDesignResolutionSize());
  double start = emscripten_get_now();
  // Asked before the loop, which may change the answer. A frame that began with the director not
  // animating is left out of the statistics.
  bool drew = director.isAnimating();
  director.mainLoop(static_cast<float>(stepMs / 1000.0));
  if (!drew) return;
  // The browser draws on its GPU side after the frame's calls; waiting for that is only for
  // measuring the whole cost of a frame, as the runner's statistics do. Browsers take a WebGL
  // finish for a flush, so a pixel is read back instead: that has to wait for the drawing.
  double loopEnd = emscripten_get_now();
  double gpuWaitMs = 0;
  if (lolly_web_timing_waits_for_gpu()) {
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    gpuWaitMs = emscripten_get_now() - loopEnd;
  }
  double totalMs = loopEnd - start + gpuWaitMs;
  // The wait counts as rendering, and the cap keeps updateMs from going below zero. With a 10 ms
  // loop, 4 ms of it rendering, and a 3 ms wait, the total is 13, rendering 7 and updating 6.
  double renderMs = std::min(renderer_->getLastFrameCpuMs() + gpuWaitMs, totalMs);
  FrameSample sample;
  sample.updateMs = totalMs - renderMs;
  sample.renderMs = renderMs;
  sample.drawCalls = renderer_->getDrawCalls();
  stats_.addFrame(sample);
  lolly_web_report_frame(totalMs, renderer_->getDrawCalls());
}

// The game starts once the title screen's pictures have come; until the other screens' have
// too, touches wait (the page shows how far loading is), so no screen ever lacks a picture.
void WebPlatform::touch(TouchPhase phase, int id, float clientX, float clientY) {
  if (!view_ || !lolly_web_pack_complete()) return;
  Vec2 frame = view_->clientToFrame(clientX, clientY);
  Director::getInstance().handleTouch(phase, id, view_->framePointToDesign(frame));
}

// Makes a left-button drag into touch 0. mouseDown_ drops moves with no press behind them and
// releases of presses that began outside the canvas. Returning false leaves the event to the page.
EM_BOOL WebPlatform::mouseEvent(int type, const EmscriptenMouseEvent* event, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  auto x = static_cast<float>(event->clientX);
  auto y = static_cast<float>(event->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0) return EM_FALSE;
      platform->mouseDown_ = true;
      platform->touch(TouchPhase::Began, 0, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!platform->mouseDown_) return EM_FALSE;
      platform->touch(TouchPhase::Moved, 0, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0 || !platform->mouseDown_) return EM_FALSE;
      platform->mouseDown_ = false;
      platform->touch(TouchPhase::Ended, 0, x, y);
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

// Taking the touch events (returning true) also keeps the browser from scrolling or zooming the
// page and from making mouse events out of them.
EM_BOOL WebPlatform::touchEvent(int type, const EmscriptenTouchEvent* event, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                          : TouchPhase::Cancelled;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The browser's list also holds fingers that are down but have no part in this event.
    if (!point.isChanged) continue;
    // Touch ids start at 1; the mouse is touch 0.
    int id = 1 + static_cast<int>(point.identifier & 0xffff);
    platform->touch(phase, id, static_cast<float>(point.clientX),
                    static_cast<float>(point.clientY));
  }
  return EM_TRUE;
}

EM_BOOL WebPlatform::visibilityEvent(int, const EmscriptenVisibilityChangeEvent* event,
                                     void* self) {
  static_cast<WebPlatform*>(self)->setHidden(event->hidden != 0);
  return EM_FALSE;
}

void WebPlatform::setHidden(bool hidden) {
  // Repeated reports of the same state end here, so the application gets its background and
  // foreground calls in turn.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    // The release may happen where the page cannot hear it, so the drag is cancelled now and not
    // left open.
    if (mouseDown_) {
      mouseDown_ = false;
      Director::getInstance().handleTouch(TouchPhase::Cancelled, 0, {0, 0});
    }
    if (app_) app_->applicationDidEnterBackground();
    audio_->setSuspended(true);
  } else {
    audio_->setSuspended(false);
    if (app_) app_->applicationWillEnterForeground();
    // Makes the next frame step one interval, so the time spent hidden is not played.
    lastFrameMs_ = -1;
  }
}

EM_BOOL WebPlatform::resizeEvent(int, const EmscriptenUiEvent*, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  if (platform->view_) platform->view_->fitToWindow();
  return EM_FALSE;
}

EM_BOOL WebPlatform::contextEvent(int type, const void*, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
    logLine("web: the WebGL context was lost; drawing stops until the browser gives it back");
    platform->dropRenderer();
    // Taking the event matters: a browser gives a lost WebGL context back only if the loss event's
    // default action was prevented.
    return EM_TRUE;
  }
  logLine("web: the WebGL context is back; pictures are uploaded again");
  // The context handle stays the same, but its GL objects went with the loss, so a whole new
  // renderer is built.
  if (platform->view_) platform->makeRenderer();
  return EM_TRUE;
}

}  // namespace engine
