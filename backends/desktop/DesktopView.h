// The desktop window: the shape of the design area, as large as the screen's work area allows,
// resizable, with a GL ES 2 context. The frame size follows the window's drawable size (in
// pixels, more than the window's size on a high-density screen); the design area keeps its shape
// in it, letterboxed, whatever shape the player drags the window to. A view given no window size
// opens its window when the application sets its design resolution at launch, in that shape.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/platform/GLView.h"

namespace engine {

class DesktopView : public GLView {
 public:
  struct Options {
    // Window size when the monitor has room, scaled down to fit otherwise; 0: the design area's
    // shape, as large as the monitor has room for.
    int width = 0;
    int height = 0;
    bool hidden = false;
  };
  // A view with an open window and a current context (or, given no size, one that opens them
  // with the design resolution); null (with a log line) when there is no video or no window.
  static DesktopView* create(const std::string& name, const Options& options);
  // Why no window can be shown here (no display server to reach), or empty. A video driver named
  // in SDL_VIDEODRIVER is taken as it is.
  static std::string missingDisplay();

  struct WindowSize {
    int width = 0;
    int height = 0;
  };
  // The largest window of `wanted`'s shape whose size plus its `frame` (title bar and borders)
  // fits `screen`; never more than `wanted` unless `grow`.
  static WindowSize fitWindow(WindowSize wanted, WindowSize screen, WindowSize frame, bool grow);

  // Null until the window is open.
  SDL_Window* window() const { return window_; }
  bool isOpen() const { return window_ != nullptr; }
  // The window's position in screen coordinates in frame pixels (they differ on HiDPI screens).
  Vec2 windowToFrame(float x, float y) const;
  // Reads the drawable size into the frame size.
  void updateFrameSize();

  void makeCurrent() override;
  void swapBuffers() override;
  bool windowShouldClose() const override { return closed_; }
  void setClosed() { closed_ = true; }

 private:
  explicit DesktopView(const std::string& name) : GLView(name) {}
  ~DesktopView() override;
  void onDesignResolutionChanged() override;
  // Opens the window, fitted to the monitor's work area (made as large as it allows with `grow`),
  // and its context; false (with a log line) on failure.
  bool open(int width, int height, bool grow);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool hidden_ = false;
  bool closed_ = false;
};

}  // namespace engine
