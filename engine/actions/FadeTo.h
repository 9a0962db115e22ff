// Changes a node's opacity from what it is when the action starts to a fixed value.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  // A fade to a fixed opacity has no opposite.
  FadeTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo() = default;
  void initWithOpacity(float duration, uint8_t opacity);

  uint8_t start_ = 255;
  uint8_t end_ = 255;
};

}  // namespace engine
