/*
 * Sets the node visible at any progress and does nothing without a target; the reverse is a new
 * Hide.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
  auto* action = new Show();
  action->autorelease();
  return action;
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

}  // namespace engine
