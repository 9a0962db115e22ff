/*
 * Connects the engine to SDL. The constructor installs the view factory and the sound, message and
 * link hooks; launch then lets the application make its view and builds the renderer for it; run
 * repeats frame until the window closes. Each frame handles waiting events, places the drawing
 * area, runs the director, records timings and swaps buffers. Until launch has made a renderer,
 * frame goes no further than the events. The destructor undoes all this in a fixed order, since
 * the engine holds plain pointers to objects owned here.
 */
#include "backends/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>

#include "backends/desktop/SdlAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HandOverWatch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/DrawingState.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/RendererTextureBackend.h"

namespace engine {

DesktopPlatform::DesktopPlatform(Options options) : options_(options) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The factory captures this object, so the destructor has to remove it. view_ changes only when
  // a view was really made.
  GLView::setDefaultViewFactory([this](const std::string& name) -> GLView* {
    DesktopView* view = DesktopView::create(name, options_.window);
    if (view) view_ = view;
    return view;
  });
  if (options_.audio) {
    if (auto audio = SdlAudioEngine::create()) AudioEngine::setInstance(std::move(audio));
  }
  // view_ is read when a message is shown, not now, so a message before the window exists simply
  // has no parent window.
  setMessageBoxPresenter([this](const std::string& message, const std::string& title) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                             view_ ? view_->window() : nullptr);
  });
  setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

DesktopPlatform::~DesktopPlatform() {
  Director& director = Director::getInstance();
  // The director was given a plain pointer to the renderer, so it is cleared before the renderer
  // goes.
  director.setRenderer(nullptr);
  // Cleared only if it is still this platform's backend, so one installed by other code stays in
  // place.
  if (RenderTexture::getBackend() == renderTextures_.get()) RenderTexture::setBackend(nullptr);
  renderTextures_.reset();
  // GL calls act on the current context, so this window's context is selected before the renderer
  // is destroyed.
  if (view_) view_->makeCurrent();
  renderer_.reset();
  director.reset();
  // Pooled objects are let go while SDL is still running, because a view's destructor deletes its
  // window and context through SDL.
  AutoreleasePool::current().drain();
  setMessageBoxPresenter(nullptr);
  setUrlOpener(nullptr);
  GLView::setDefaultViewFactory(nullptr);
  AudioEngine::setInstance(nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool DesktopPlatform::launch(Application& app) {
  app_ = &app;
  handOvers_ = std::make_unique<HandOverWatch>();
  app.initGLContextAttrs();
  bool ok = app.applicationDidFinishLaunching();
  Director& director = Director::getInstance();
  // An application that made no view gets one here, but without a size in the options it has no
  // window yet, which the isOpen test below catches.
  if (!director.getOpenGLView()) director.setOpenGLView(GLView::createDefault("Lolly Lab"));
  AutoreleasePool::current().drain();
  // The director must be using the view made by this platform's factory, since the renderer draws
  // into that view's window.
  if (!ok || !view_ || director.getOpenGLView() != view_) return false;
  if (!view_->isOpen()) {
    warn("desktop: the application set no design resolution, so the window has no size");
    return false;
  }
  view_->makeCurrent();
  view_->updateFrameSize();
  // The renderer gets the size of the design area, not of the whole window, so the letterbox bars
  // lie outside it.
  Rect area = view_->getDesignAreaInFrame();
  renderer_ = std::make_unique<GLRenderer>(0, static_cast<int>(area.size.width),
                                           static_cast<int>(area.size.height));
  if (!renderer_->isReady()) return false;
  director.setRenderer(renderer_.get());
  renderTextures_ = std::make_unique<RendererTextureBackend>(*renderer_);
  RenderTexture::setBackend(renderTextures_.get());
  renderer_->prepareDrawingStates(loadDrawingStates());
  return true;
}

int DesktopPlatform::run(int maxFrames) {
  Director& director = Director::getInstance();
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  for (int n = 0; view_ && !view_->windowShouldClose() && (maxFrames <= 0 || n < maxFrames); ++n) {
    Uint64 now = SDL_GetPerformanceCounter();
    // Measured from the start of one pass to the start of the next, so it includes the wait at the
    // end of the loop.
    auto dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    // A long stall (a dragged window, a debugger) must not throw the game forward.
    frame(std::min(dt, 0.25f));
    double interval = director.getAnimationInterval();
    double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    // While minimised the loop wakes for an event or after 100 ms. Passing null leaves the event
    // queued for handleEvents. Otherwise it sleeps for the rest of the interval: at 1/60 s with 5
    // ms spent, 11.67 ms remain and the cast makes that 11.
    if (minimised_)
      SDL_WaitEventTimeout(nullptr, 100);
    else if (spent < interval)
      SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
  return 0;
}

void DesktopPlatform::frame(float dt, std::vector<uint8_t>* capture) {
  handleEvents();
  if (!view_ || !renderer_) return;
  Director& director = Director::getInstance();
  // GL counts rows from the bottom, the view from the top.
  Size size = view_->getFrameSize();
  Rect area = view_->getDesignAreaInFrame();
  // In a frame 800 high whose design area ends 750 from the top, the area starts at GL row 50. It
  // is set again on every frame because a resize may just have been handled.
  renderer_->setFrameArea(static_cast<int>(area.getMinX()),
                          static_cast<int>(size.height - area.getMaxY()),
                          static_cast<int>(area.size.width), static_cast<int>(area.size.height));
  Uint64 start = SDL_GetPerformanceCounter();
  // After the first recorded frame, CPU time runs from the end of the previous one, so work done
  // between frames counts towards the next.
  double cpuStart = stats_.frames() > 0 ? lastFrameCpuEnd_ : FrameStats::processCpuMs();
  // Read before mainLoop, which may itself stop or start the animation.
  bool drew = director.isAnimating();
  director.mainLoop(dt);
  // Touches were handled before the start time was taken, so their time is added separately.
  double totalMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency()) +
                   director.takeTouchHandlingMs();
  // With the animation stopped there is nothing new to show: no sample is added, the buffers are
  // not swapped and capture keeps its old contents.
  if (!drew) return;
  FrameSample sample;
  // Capped so that the update time cannot fall below zero: 9 ms of rendering in a total of 8
  // counts as 8 and 0.
  sample.renderMs = std::min(renderer_->getLastFrameCpuMs(), totalMs);
  sample.updateMs = totalMs - sample.renderMs;
  sample.drawCalls = renderer_->getDrawCalls();
  lastFrameCpuEnd_ = FrameStats::processCpuMs();
  sample.cpuMs = lastFrameCpuEnd_ - cpuStart;
  sample.handingOver = handOvers_ && handOvers_->frameEnded();
  stats_.addFrame(sample);
  // Read before the swap, because swapping leaves the back buffer's contents undefined.
  if (capture) renderer_->readFramePixels(*capture);
  view_->swapBuffers();
}

void DesktopPlatform::handleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

// Takes frame pixels and passes on design units. It uses view_ unchecked, relying on the test at
// the top of handleEvent.
void DesktopPlatform::touch(TouchPhase phase, int id, Vec2 framePoint) {
  Director::getInstance().handleTouch(phase, id, view_->framePointToDesign(framePoint));
}

void DesktopPlatform::handleEvent(const SDL_Event& event) {
  if (!view_) return;
  switch (event.type) {
    case SDL_QUIT:
      // This only marks the view; run sees the mark before starting another frame, and the current
      // frame still completes.
      view_->setClosed();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          view_->updateFrameSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_ && app_) app_->applicationDidEnterBackground();
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // SDL also sends this when a maximised window returns to normal size, so only a restore
          // that follows a minimise resumes the application.
          if (minimised_ && app_) app_->applicationWillEnterForeground();
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          view_->setClosed();
          break;
      }
      break;
    // Touch screens also send mouse events made up from the touches; only the touches count.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Remembered so that movement without a press is ignored and a release without a recorded
      // press sends no Ended.
      mouseDown_ = true;
      touch(TouchPhase::Began, 0,
            view_->windowToFrame(static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touch(TouchPhase::Moved, 0,
            view_->windowToFrame(static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        break;
      mouseDown_ = false;
      touch(TouchPhase::Ended, 0,
            view_->windowToFrame(static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.5 across a frame 1242 wide is
      // 621; windowToFrame is not needed.
      Size frame = view_->getFrameSize();
      Vec2 p{event.tfinger.x * frame.width, event.tfinger.y * frame.height};
      TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      // Finger ids start at 1; the mouse is touch 0.
      int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
      touch(phase, id, p);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
