/*
 * Owns one SDL window and its GL ES 2 context, and converts window positions to drawable pixels.
 * create opens the window at once if the options give a size; otherwise it opens when the
 * application sets the design resolution. open fits the wanted size to the screen and corrects it
 * once the borders are known. window_ and context_ are stored only after both have been made, so
 * the other methods test window_ to see whether there is anything to work on.
 */
#include "backends/desktop/DesktopView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The smallest window, so that it never shrinks to nothing under the mouse.
constexpr int kMinimumHeight = 276;

// A variable set to an empty string counts as not set.
bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL falls back to these when it finds no display; they draw into memory only.
bool drawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// An absolute WAYLAND_DISPLAY is the socket's own path; a relative one, such as wayland-0, is
// looked up in XDG_RUNTIME_DIR.
bool waylandSocketExists() {
  if (!envSet("WAYLAND_DISPLAY")) return false;
  std::filesystem::path socket = std::getenv("WAYLAND_DISPLAY");
  if (socket.is_relative()) {
    if (!envSet("XDG_RUNTIME_DIR")) return false;
    socket = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / socket;
  }
  std::error_code ec;
  // The error_code form gives false instead of throwing when the path cannot be examined.
  return std::filesystem::exists(socket, ec);
}

}  // namespace

// Returns the reason no display can be used, or an empty string if none was found. DISPLAY only
// has to be set, while the Wayland socket has to exist; on systems outside the conditional block
// there is no check.
std::string DesktopView::missingDisplay() {
  // A driver named by the user is the user's choice, even one that draws nowhere.
  if (envSet("SDL_VIDEODRIVER")) return "";
#if defined(__linux__) || defined(__FreeBSD__)
  if (!envSet("DISPLAY") && !waylandSocketExists()) {
    if (envSet("WAYLAND_DISPLAY"))
      return "DISPLAY is not set and the Wayland display " +
             std::string(std::getenv("WAYLAND_DISPLAY")) + " has no socket";
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
#endif
  return "";
}

DesktopView* DesktopView::create(const std::string& name, const Options& options) {
  // SDL's GLX path cannot make GL ES contexts on these X servers; EGL can.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Window sizes in points and a drawable in pixels on the high-density screens of every system.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  // Video is started only if it is not already running, since SDL counts each start of a
  // subsystem.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    warn("desktop: no video: %s", SDL_GetError());
    return nullptr;
  }
  // SDL can start successfully on a driver that draws into memory only, so success alone does not
  // prove there is a display.
  if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !envSet("SDL_VIDEODRIVER")) {
    warn("desktop: no display: SDL found only its %s video driver, which shows nothing",
         SDL_GetCurrentVideoDriver());
    return nullptr;
  }
  auto* view = new DesktopView(name);
  view->hidden_ = options.hidden;
  view->setLetterbox(true);
  // Done before open, so that a view whose window fails to open is left to the pool and needs no
  // delete here.
  view->autorelease();
  if (options.width > 0 && options.height > 0 && !view->open(options.width, options.height, false))
    return nullptr;
  return view;
}

DesktopView::WindowSize DesktopView::fitWindow(WindowSize wanted, WindowSize screen,
                                               WindowSize frame, bool grow) {
  // At least 1, so a frame larger than the screen cannot make the room zero or negative.
  double roomW = std::max(1, screen.width - frame.width);
  double roomH = std::max(1, screen.height - frame.height);
  double fit = std::min(roomW / std::max(1, wanted.width), roomH / std::max(1, wanted.height));
  if (!grow) fit = std::min(1.0, fit);
  return {std::max(1, static_cast<int>(wanted.width * fit)),
          std::max(1, static_cast<int>(wanted.height * fit))};
}

bool DesktopView::open(int width, int height, bool grow) {
  GLContextAttrs attrs = getGLContextAttrs();
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  // At least 8 stencil bits are requested, even if the application asked for fewer.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(attrs.stencilBits, 8));
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // The work area: the screen less its panels and docks, in window coordinates.
  SDL_Rect usable{};
  bool knowsScreen = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0;
  WindowSize size{width, height};
  // No borders are known yet, so the whole work area counts as room. If the screen's bounds are
  // unknown, the wanted size is used as it is.
  if (knowsScreen) size = fitWindow({width, height}, {usable.w, usable.h}, {}, grow);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (hidden_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(viewName_.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window) {
    warn("desktop: cannot open a window: %s", SDL_GetError());
    return false;
  }
  // The title bar and borders are known once the window is on screen; all of it must fit.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (knowsScreen && !hidden_ &&
      SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    // Starts again from the wanted size rather than the already fitted one, so the rounding does
    // not add up.
    WindowSize framed =
        fitWindow({width, height}, {usable.w, usable.h}, {left + right, top + bottom}, grow);
    if (framed.width != size.width || framed.height != size.height) {
      SDL_SetWindowSize(window, framed.width, framed.height);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  // The minimum width follows the wanted shape: for 621 by 1104 it is 276 * 621 / 1104, which
  // gives 155.
  SDL_SetWindowMinimumSize(window, std::max(1, kMinimumHeight * width / std::max(1, height)),
                           kMinimumHeight);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    warn("desktop: cannot create a GL ES 2 context: %s", SDL_GetError());
    // window_ is not set yet, so the destructor would not find this window; it has to be destroyed
    // here.
    SDL_DestroyWindow(window);
    return false;
  }
  window_ = window;
  context_ = context;
  SDL_GL_MakeCurrent(window, context);
  // Swaps do not wait for the screen's refresh, as the platform's run loop does the pacing with
  // its own delay.
  SDL_GL_SetSwapInterval(0);
  updateFrameSize();
  return true;
}

// Opens the window the first time only; later design sizes leave it as it is. Growing is allowed,
// so it fills the work area as far as its shape permits. Adding 0.5 rounds to the nearest whole
// number.
void DesktopView::onDesignResolutionChanged() {
  if (!window_)
    open(static_cast<int>(designSize_.width + 0.5f), static_cast<int>(designSize_.height + 0.5f),
         true);
}

DesktopView::~DesktopView() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void DesktopView::updateFrameSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // An empty drawable is ignored and the last good size stays, so later conversions do not work
  // with zero.
  if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// Mouse positions come in window units and the frame is in pixels: with a window 621 wide and a
// frame of 1242, x = 100 becomes 200. Without a usable window size the point is returned
// unchanged.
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
