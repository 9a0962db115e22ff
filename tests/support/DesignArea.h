// The game's design area, for tests that run the engine without the application (which sets it
// at launch): 621 × 1104 design units, and as many pixels in a frame that is drawn.
#pragma once

#include "backends/headless/HeadlessDriver.h"
#include "engine/base/Geometry.h"

namespace testsupport {

inline constexpr engine::Size kDesignSize{621, 1104};

inline engine::HeadlessDriver::Options designedRun(engine::HeadlessDriver::Options options = {}) {
  options.designSize = kDesignSize;
  return options;
}

}  // namespace testsupport
