#include "engine/actions/CallFunc.h"

#include "engine/base/Ref.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> func) {
  auto* action = new CallFunc();
  action->func_ = std::move(func);
  action->autorelease();
  return action;
}

CallFunc* CallFunc::clone() const { return create(func_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
  if (!func_) return;
  // The call may drop the last other reference to this action.
  RefPtr<CallFunc> self(this);
  func_();
}

}  // namespace engine
