// The view of a headless run: a surface that nobody sees. Made without a size, its frame is the
// design resolution, one pixel a design unit, from the moment the application sets it (until a
// frame size is set on it).
#pragma once

#include "engine/platform/GLView.h"

namespace engine {

class HeadlessView : public GLView {
 public:
  // A frame of width × height pixels; with either left at 0, the frame follows the design size.
  static HeadlessView* create(const std::string& name, float width = 0, float height = 0);
  void setFrameSize(float width, float height) override;

 private:
  explicit HeadlessView(const std::string& name) : GLView(name) {}
  ~HeadlessView() override;
  void onDesignResolutionChanged() override;

  bool followsDesign_ = false;
};

}  // namespace engine
