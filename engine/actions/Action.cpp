#include "engine/actions/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
  originalTarget_ = target;
  target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

}  // namespace engine
