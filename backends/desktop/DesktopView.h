// The desktop window: portrait, scaled to fit the monitor, resizable, with a GL ES 2 context.
// The frame size follows the window's drawable size; the design area is stretched over it.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/platform/GLView.h"

namespace engine {

class DesktopView : public GLView {
 public:
  struct Options {
    // Window size when the monitor has room; scaled down to fit otherwise.
    int width = 621;
    int height = 1104;
    bool hidden = false;
  };
  // An open window with a current context, or null (with a log line).
  static DesktopView* create(const std::string& name, const Options& options);

  SDL_Window* window() const { return window_; }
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

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool closed_ = false;
};

}  // namespace engine
