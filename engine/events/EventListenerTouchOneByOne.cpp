/*
 * Creates autoreleased listeners, which last beyond the pool only if registered or retained, and
 * gives back touches still claimed when one is destroyed.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->autorelease();
  return listener;
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
  for (Touch* t : claimed_) t->release();
}

}  // namespace engine
