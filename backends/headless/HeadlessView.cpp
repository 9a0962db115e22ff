#include "backends/headless/HeadlessView.h"

namespace engine {

HeadlessView* HeadlessView::create(const std::string& name, float width, float height) {
  auto* view = new HeadlessView(name);
  view->setFrameSize(width, height);
  view->autorelease();
  return view;
}

HeadlessView::~HeadlessView() = default;

}  // namespace engine
