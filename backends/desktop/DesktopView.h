// The desktop window: the shape of the design area, scaled to fit the monitor, resizable, with a
// GL ES 2 context. The frame size follows the window's drawable size; the design area is
// stretched over it. A view given no window size opens its window when the application sets
// its design resolution at launch, in that shape.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/platform/GLView.h"

namespace engine {

class DesktopView : public GLView {
 public:
  struct Options {
    // Window size when the monitor has room, scaled down to fit otherwise; 0: the design size.
    int width = 0;
    int height = 0;
    bool hidden = false;
  };
  // A view with an open window and a current context (or, given no size, one that opens them
  // with the design resolution); null (with a log line) when there is no video or no window.
  static DesktopView* create(const std::string& name, const Options& options);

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
  // Opens the window, fitted to the monitor, and its context; false (with a log line) on failure.
  bool open(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool hidden_ = false;
  bool closed_ = false;
};

}  // namespace engine
