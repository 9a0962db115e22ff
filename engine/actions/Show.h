// Makes the node it runs on visible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  // Hide.
  ActionInstant* reverse() const override;
  void update(float t) override;

 private:
  Show() = default;
};

}  // namespace engine
