// Calls a function once. The function may remove the node it runs on or stop its actions.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> func);
  CallFunc* clone() const override;
  // The same call: a call has no opposite, and a reversed sequence keeps its calls.
  CallFunc* reverse() const override;
  void update(float t) override;

 private:
  CallFunc() = default;

  std::function<void()> func_;
};

}  // namespace engine
