/*
 * Holds the bodies of the shared screen template and builds them for its two base types. A derived
 * screen overrides the touch handlers it needs and calls handleTouches once; initScreen must come
 * before loadArrowatPos, which works from visibleSize.
 */
#include "core/Screen.h"

#include "core/Effects.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

template <class Base>
void Screen<Base>::handleTouches() {
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Calls the virtual handler, so a derived screen's override runs. The lambdas keep a bare
  // pointer to the screen.
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
    onTouchCancelled(t, e);
  };
  engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
}

template <class Base>
void Screen<Base>::loadArrowatPos(float xFraction, float yFraction) {
  engine::log("arrowLoaded Succesfully");
  hand = engine::Sprite::create("Hand.png");
  hand->setVisible(true);
  float x = xFraction * visibleSize.width;
  // Lowers the hand by half its height: at fraction 0.5 of 640 with a picture 100 high, y is 320 -
  // 50 = 270.
  float y = yFraction * visibleSize.height - hand->getContentSize().height / 2;
  hand->setPosition(x, y);
  this->addChild(hand, 5);
  // Both moves have absolute ends, so the hand cannot drift over the repeats; one bob takes 1 s.
  hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(0.5f, {x, y - 50}), engine::MoveTo::create(0.5f, {x, y}))));
}

template <class Base>
void Screen<Base>::runHeartbeatAnim(engine::Node* node) {
  node->runAction(effects::heartbeatPulse());
}

// The header declares these two extern, so a further base type needs its own line here.
template class Screen<engine::Layer>;
template class Screen<engine::Scene>;
