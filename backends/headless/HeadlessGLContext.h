// A GL ES 2 context with no window and no display: EGL's surfaceless platform on Mesa. Drawing
// goes into framebuffer objects.
#pragma once

#include <memory>

namespace engine {

class HeadlessGLContext {
 public:
  // A current context, or null (with a log line) when EGL cannot provide one.
  static std::unique_ptr<HeadlessGLContext> create();
  ~HeadlessGLContext();
  HeadlessGLContext(const HeadlessGLContext&) = delete;
  HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

  bool makeCurrent();

 private:
  HeadlessGLContext() = default;

  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
