// Makes the node it runs on invisible.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  // Show.
  ActionInstant* reverse() const override;
  void update(float t) override;

 private:
  Hide() = default;
};

}  // namespace engine
