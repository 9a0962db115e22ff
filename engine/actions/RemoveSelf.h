// Takes the node it runs on out of its parent, with clean-up unless told otherwise.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  // The same removal.
  RemoveSelf* reverse() const override;
  void update(float t) override;

 private:
  RemoveSelf() = default;

  bool cleanup_ = true;
};

}  // namespace engine
