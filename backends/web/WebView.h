// The page's canvas as the engine's view: a WebGL 1 (GL ES 2) context on "#canvas", fitted to
// the window at the design shape. The frame size is the canvas's size in device pixels.
#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

#include "engine/platform/GLView.h"

namespace engine {

class WebView : public GLView {
 public:
  // A view with a current WebGL context, or null (with a log line).
  static WebView* create(const std::string& name);

  // Sizes the canvas to the window again and reads its pixel size into the frame size.
  void fitToWindow();
  // A point of the page's window (CSS pixels, as mouse and touch events give it) in frame pixels.
  Vec2 clientToFrame(float x, float y) const;
  // After the browser has given back a lost context.
  bool isContextLost() const;

  void makeCurrent() override;

 private:
  explicit WebView(const std::string& name) : GLView(name) {}
  ~WebView() override;

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

}  // namespace engine
