// Fades a node out to full transparency from the opacity it has when the action starts.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  // A fade-in of the same duration.
  FadeTo* reverse() const override;

 private:
  FadeOut() = default;
};

}  // namespace engine
