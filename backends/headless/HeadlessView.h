// The view of a headless run: a surface of the design size that nobody sees.
#pragma once

#include "engine/platform/GLView.h"

namespace engine {

class HeadlessView : public GLView {
 public:
  static HeadlessView* create(const std::string& name, float width = 621, float height = 1104);

 private:
  explicit HeadlessView(const std::string& name) : GLView(name) {}
  ~HeadlessView() override;
};

}  // namespace engine
