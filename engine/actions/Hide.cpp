/*
 * Switches its target's visibility off in update and does nothing without a target; its reverse is
 * a Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
  auto* action = new Hide();
  action->autorelease();
  return action;
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
