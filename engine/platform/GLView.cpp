/*
 * Maps the design area onto the frame. A change of frame size, design size or letterbox setting
 * ends in updateScale(), which recomputes the drawn area and both scales together, so
 * framePointToDesign() only has to read them. The context attributes and the default factory are
 * shared by all views.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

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

void GLView::setLetterbox(bool on) {
  letterbox_ = on;
  updateScale();
}

void GLView::updateScale() {
  Size design = getDesignResolutionSize();
  area_ = {0, 0, frameSize_.width, frameSize_.height};
  if (letterbox_ && design.width > 0 && design.height > 0 && frameSize_.width > 0 &&
      frameSize_.height > 0) {
    // The tighter axis decides. A 1000x600 frame with a 400x300 design gives min(2.5, 2) = 2, so
    // the area is 800x600 and starts at x = 100.
    float fit = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    float w = std::max(1.0f, std::round(design.width * fit));
    float h = std::max(1.0f, std::round(design.height * fit));
    area_ = {std::floor((frameSize_.width - w) / 2), std::floor((frameSize_.height - h) / 2), w, h};
  }
  // Falls back to 1 and is never zero, because framePointToDesign() divides by it.
  scaleX_ = design.width > 0 && area_.size.width > 0 ? area_.size.width / design.width : 1;
  scaleY_ = design.height > 0 && area_.size.height > 0 ? area_.size.height / design.height : 1;
}

Vec2 GLView::framePointToDesign(Vec2 p) const {
  // Measuring from the area's bottom edge flips y.
  return {(p.x - area_.origin.x) / scaleX_, (area_.getMaxY() - p.y) / scaleY_};
}

}  // namespace engine
