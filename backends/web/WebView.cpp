/*
 * Gives the page's canvas a WebGL context and keeps the view's frame equal to the canvas's pixel
 * size. create fits the canvas before asking for the context, which the view then owns until it is
 * destroyed. clientToFrame maps window positions to frame pixels.
 */
#include "backends/web/WebView.h"

#include <emscripten/html5.h>

#include "backends/web/WebPage.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kCanvas = "#canvas";
}

WebView* WebView::create(const std::string& name) {
  GLContextAttrs wanted = getGLContextAttrs();
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  // The game paints every pixel; an opaque canvas lets the browser skip blending it with the page.
  attrs.alpha = EM_FALSE;
  attrs.depth = wanted.depthBits > 0 ? EM_TRUE : EM_FALSE;
  attrs.stencil = EM_TRUE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_TRUE;
  // The browser may discard the picture once it is shown, so a frame cannot build on the one
  // before.
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  attrs.enableExtensionsByDefault = EM_TRUE;

  auto* view = new WebView(name);
  view->fitToWindow();
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    logTagged(LogLevel::Error, "web", "this browser cannot give the game a WebGL context");
    // The view is not in the autorelease pool yet, so it is deleted directly.
    delete view;
    return nullptr;
  }
  view->context_ = context;
  emscripten_webgl_make_context_current(context);
  view->autorelease();
  return view;
}

WebView::~WebView() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebView::fitToWindow() {
  lolly_web_fit_canvas(static_cast<int>(designSize_.width), static_cast<int>(designSize_.height));
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  // A canvas without a size keeps the previous frame size.
  if (width > 0 && height > 0) setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

Vec2 WebView::clientToFrame(float x, float y) const {
  double rect[4] = {0, 0, 0, 0};
  lolly_web_canvas_rect(rect);
  // Without a measured canvas the position is returned unchanged, which also avoids dividing by
  // zero.
  if (rect[2] <= 0 || rect[3] <= 0) return {x, y};
  // For a canvas 400 CSS pixels wide at left 100 with a frame 800 wide, x = 300 gives (300 - 100)
  // * 800 / 400 = 400.
  return {static_cast<float>((x - rect[0]) * frameSize_.width / rect[2]),
          static_cast<float>((y - rect[1]) * frameSize_.height / rect[3])};
}

bool WebView::isContextLost() const {
  return context_ <= 0 || emscripten_is_webgl_context_lost(context_);
}

void WebView::makeCurrent() {
  if (context_ > 0) emscripten_webgl_make_context_current(context_);
}

}  // namespace engine
