/*
 * Opens a GL ES 2 context on EGL's surfaceless platform and binds it to the calling thread.
 * create() checks for the platform, opens its display, picks a configuration, then makes the
 * context and binds it; each step needs the one before, and a failure logs a line and returns
 * null. The destructor copes with an object that got only part of the way.
 */
#include "backends/headless/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Finds `name` as a whole word in a space-separated list. A plain substring search would take
// "EGL_EXT_platform" as present in "EGL_EXT_platform_base"; here the '_' after the match rejects
// it and the search goes on.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

}  // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create() {
  // Asking without a display gives the client extensions, or null where EGL does not support that
  // query.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    warn("headless GL: EGL has no surfaceless platform");
    return nullptr;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    warn("headless GL: no eglGetPlatformDisplayEXT");
    return nullptr;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // Initialising a display that an earlier context left initialised is allowed and has no further
  // effect.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    warn("headless GL: cannot open the surfaceless display");
    return nullptr;
  }
  std::unique_ptr<HeadlessGLContext> result(new HeadlessGLContext());
  result->display_ = display;
  // The surface type defaults to windows, which the surfaceless platform has none of.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig() can succeed with no match, hence the test of `count`. The API is bound first
  // because eglCreateContext() makes a context for whichever API is bound.
  if (!eglBindAPI(EGL_OPENGL_ES_API) ||
      !eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    warn("headless GL: no GL ES 2 configuration");
    return nullptr;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    warn("headless GL: cannot create a GL ES 2 context");
    return nullptr;
  }
  result->context_ = context;
  if (!result->makeCurrent()) {
    warn("headless GL: cannot make the context current");
    return nullptr;
  }
  return result;
}

HeadlessGLContext::~HeadlessGLContext() {
  if (!display_) return;
  // Unbound first, since EGL puts off destroying a context for as long as it is current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display stays initialised for the process: terminating it unloads Mesa's driver, and a
  // later context in the same process would load it all over again.
  eglReleaseThread();
}

bool HeadlessGLContext::makeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine
