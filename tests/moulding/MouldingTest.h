// The real game launched headless with the built asset pack on one of the moulding stage's
// screens, with what a finger does there: taps on nodes wherever they are on the screen, holds
// and scrolls, and the ad steps the screens take.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/mixing/MixingTest.h"

namespace mouldingtest {

// Frames of the simulated clock (60 a second).
constexpr int kSecond = 60;
constexpr float kW = 621;
constexpr float kH = 1104;

class MouldingTest : public mixingtest::MixingTest {
 protected:
  template <class T>
  T* start(const std::string& className, AppDelegate::SceneFactory first) {
    launch(std::move(first));
    return screen<T>(className);
  }

  static engine::Vec2 centre(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  void tapNode(const engine::Node* node) {
    engine::Vec2 p = centre(node);
    driver.tap(p.x, p.y);
  }

  // Steps of the ad rotation so far, from the rotation's own log line.
  size_t adSteps() const {
    size_t n = 0;
    for (const std::string& line : driver.logLines()) n += line.rfind("ad count = ", 0) == 0;
    return n;
  }
  std::vector<std::string> linesSince(size_t from) const {
    return {driver.logLines().begin() + static_cast<long>(from), driver.logLines().end()};
  }
};

}  // namespace mouldingtest
