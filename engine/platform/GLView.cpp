#include "engine/platform/GLView.h"

namespace engine {
namespace {
GLContextAttrs contextAttrs;
GLView::Factory& defaultFactory() {
  static GLView::Factory factory;
  return factory;
}
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setDefaultViewFactory(Factory factory) { defaultFactory() = std::move(factory); }

GLView* GLView::createDefault(const std::string& viewName) {
  return defaultFactory() ? defaultFactory()(viewName) : nullptr;
}

GLView::~GLView() = default;

void GLView::setFrameSize(float width, float height) {
  frameSize_ = {width, height};
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  updateScale();
  onDesignResolutionChanged();
}

void GLView::updateScale() {
  Size design = getDesignResolutionSize();
  scaleX_ = design.width > 0 ? frameSize_.width / design.width : 1;
  scaleY_ = design.height > 0 ? frameSize_.height / design.height : 1;
}

Vec2 GLView::framePointToDesign(Vec2 p) const {
  return {p.x / scaleX_, (frameSize_.height - p.y) / scaleY_};
}

}  // namespace engine
