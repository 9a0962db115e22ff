// Fades a node up to full opacity from the opacity it has when the action starts.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // A fade-out of the same duration.
  FadeTo* reverse() const override;

 private:
  FadeIn() = default;
};

}  // namespace engine
