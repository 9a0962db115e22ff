/*
 * Gives the view either a fixed frame or one copied from the design size at each change.
 */
#include "backends/headless/HeadlessView.h"

namespace engine {

HeadlessView* HeadlessView::create(const std::string& name, float width, float height) {
  auto* view = new HeadlessView(name);
  view->followsDesign_ = width <= 0 || height <= 0;
  if (!view->followsDesign_) view->GLView::setFrameSize(width, height);
  view->autorelease();
  return view;
}

HeadlessView::~HeadlessView() = default;

void HeadlessView::setFrameSize(float width, float height) {
  followsDesign_ = false;
  GLView::setFrameSize(width, height);
}

void HeadlessView::onDesignResolutionChanged() {
  // The base version is called because this class's own override would clear followsDesign_ and
  // end the following.
  if (followsDesign_) GLView::setFrameSize(designSize_.width, designSize_.height);
}

}  // namespace engine
