// The push button, the stream, the bubbles and the fill rising in the mould.
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/Music.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "scenes/moulding/PouringScene.h"

namespace {

constexpr float kFlickerTime = 0.2f;
// Height poured a frame, in design units; the fill's centre rises half as much.
constexpr float kFillStep = 2;

}  // namespace

void PouringScene::startBubbles(float interval) {
  unschedule("_createNewBubbleInMachine");
  schedule([this](float) { _createNewBubbleInMachine(); }, interval, "_createNewBubbleInMachine");
}

void PouringScene::_createNewBubbleInMachine() {
  engine::Sprite* bubble = engine::Sprite::create("PS_bubbles_in_machine_one.png");
  engine::Size fill = machineFill->getContentSize();
  engine::Vec2 start{bubbleStarts[static_cast<size_t>(bubbleIndex)] * fill.width,
                     fractionOf(0.1, fill.height)};
  bubble->setPosition(start);
  bubble->setScale(0.1f);
  machineFill->addChild(bubble, 1);
  bubble->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(bubbleRiseTime, 1.0f),
                            engine::MoveTo::create(
                                bubbleRiseTime, {start.x, start.y + fractionOf(0.8, fill.height)})),
      engine::CallFunc::create([this, bubble] { _destroyBubbleInMachine(bubble); })));
  bubbleIndex = bubbleIndex >= 5 ? 0 : bubbleIndex + 1;
}

void PouringScene::_destroyBubbleInMachine(engine::Sprite* bubble) {
  machineFill->removeChild(bubble, true);
}

void PouringScene::pouringAnim() {
  engine::log("Entering Pouring Animation");
  if (fillRemaining > 0)
    schedule([this](float) { fillColor(); }, 0, "fillColor");
  else if (nextItem)
    nextItem->setVisible(true);
}

void PouringScene::fillColor() {
  engine::log("Entering Fill Color");
  if (fillRemaining > 0) {
    removeChild(mouldFill, true);
    engine::Rect poured{0, 0, shapeFill->getContentSize().width, fillHeight - fillRemaining};
    mouldFill = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(shapeFill->getTexture(), poured));
    // The lower edge stays on the full picture's lower edge while the upper edge rises.
    mouldFill->setPosition(mould->getPositionX(),
                           mould->getPositionY() - fillHeight / 2 + fillOffset);
    mouldFill->setFlippedY(true);
    addChild(mouldFill, 5);
    fillOffset += kFillStep / 2;
    fillRemaining -= kFillStep;
  } else if (burstPending) {
    // The first check after the last step finds the mould full: the stars pop over it in the
    // same frame as next appears.
    engine::log("Entered in scaling value = 0");
    burstPending = false;
    engine::Size size = mould->getContentSize();
    effects::fireBurst(starBurst, {0.5f * size.width, size.height});
  }
}

void PouringScene::startStreamFlicker() {
  // A press while an earlier pour still flickers (its touch was cancelled) starts the turns
  // afresh, from both frames hidden as a release leaves them, instead of laying a second flicker
  // over the first.
  pourStreamOne->stopAllActions();
  pourStreamTwo->stopAllActions();
  pourStreamOne->setOpacity(0);
  pourStreamTwo->setOpacity(0);
  pourStreamOne->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(0), engine::FadeIn::create(kFlickerTime),
                               engine::FadeOut::create(0), engine::FadeOut::create(kFlickerTime))));
  pourStreamTwo->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(kFlickerTime), engine::FadeIn::create(0),
                               engine::FadeIn::create(kFlickerTime), engine::FadeOut::create(0))));
}

bool PouringScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::log("Entered in beganTouch");
  if (pushButton->getBoundingBox().containsPoint(touch->getLocation())) {
    pushButton->setTexture("PS_push_pressed.png");
    schedule([this](float) { pouringAnim(); }, 0, "pouringAnim");
    bubbleRiseTime = kPouringBubbleRiseTime;
    startBubbles(kPouringBubbleInterval);
    startStreamFlicker();
    if (fillRemaining > 0) Music::playSound("Sounds/pouringLiquid.mp3");
  }
  return true;
}

void PouringScene::onTouchEnded(engine::Touch*, engine::Event*) {
  engine::log("Entered in TouchEnded");
  pushButton->setTexture("PS_push.png");
  unschedule("pouringAnim");
  unschedule("fillColor");
  bubbleRiseTime = kIdleBubbleRiseTime;
  startBubbles(kIdleBubbleInterval);
  pourStreamOne->stopAllActions();
  pourStreamTwo->stopAllActions();
  Music::stopAllSoundEffects();
  pourStreamOne->setOpacity(0);
  pourStreamTwo->setOpacity(0);
}

void PouringScene::onTouchCancelled(engine::Touch*, engine::Event*) {
  engine::log("Entered in TouchCancelled");
  pushButton->setTexture("PS_push.png");
}
