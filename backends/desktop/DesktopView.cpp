#include "backends/desktop/DesktopView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

DesktopView* DesktopView::create(const std::string& name, const Options& options) {
  // SDL's GLX path cannot make GL ES contexts on these X servers; EGL can.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("desktop: no video: %s", SDL_GetError());
    return nullptr;
  }
  auto* view = new DesktopView(name);
  view->hidden_ = options.hidden;
  view->autorelease();
  if (options.width > 0 && options.height > 0 && !view->open(options.width, options.height))
    return nullptr;
  return view;
}

bool DesktopView::open(int width, int height) {
  GLContextAttrs attrs = getGLContextAttrs();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(attrs.stencilBits, 8));
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
    // Leave room for the title bar and keep the shape.
    double fit = std::min({1.0, 0.92 * usable.h / height, 0.92 * usable.w / width});
    width = std::max(1, static_cast<int>(width * fit));
    height = std::max(1, static_cast<int>(height * fit));
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (hidden_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(viewName_.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    log("desktop: cannot open a window: %s", SDL_GetError());
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log("desktop: cannot create a GL ES 2 context: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    return false;
  }
  window_ = window;
  context_ = context;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  updateFrameSize();
  return true;
}

void DesktopView::onDesignResolutionChanged() {
  if (!window_)
    open(static_cast<int>(designSize_.width + 0.5f), static_cast<int>(designSize_.height + 0.5f));
}

DesktopView::~DesktopView() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void DesktopView::updateFrameSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

Vec2 DesktopView::windowToFrame(float x, float y) const {
  if (!window_) return {x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * frameSize_.width / static_cast<float>(ww),
          y * frameSize_.height / static_cast<float>(wh)};
}

void DesktopView::makeCurrent() {
  if (window_) SDL_GL_MakeCurrent(window_, context_);
}

void DesktopView::swapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
