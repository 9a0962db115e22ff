/*
 * Builds the pulses, banners, particle bursts and buttons that screens share. Positions given as
 * fractions are multiplied by the director's visible size, and what is created is added to the
 * screen passed in, then returned for later calls. A burst is made silent by one call and set off
 * by fireBurst, as often as needed. Buttons and banners run the same endless attention pulse.
 */
#include "core/Effects.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace effects {
namespace {

engine::Size visible() { return engine::Director::getInstance().getVisibleSize(); }

// Gives particles a life of 2 seconds, varying by up to 2. The system is stopped before it joins
// the screen, so nothing shows until fireBurst resets it.
engine::ParticleSystem* createBurst(engine::Node* screen, const char* file, int z) {
  engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
  burst->setLife(2.0f);
  burst->setLifeVar(2.0f);
  burst->stopSystem();
  screen->addChild(burst, z);
  return burst;
}

engine::MenuItemImage* addButton(engine::Node* screen, const char* picture, engine::Vec2 fraction,
                                 int z, const std::function<void(engine::Ref*)>& pressed) {
  // The same picture serves for the normal and the pressed state.
  engine::MenuItemImage* item = engine::MenuItemImage::create(picture, picture, pressed);
  engine::Size size = visible();
  item->setPosition(fraction.x * size.width, fraction.y * size.height);
  engine::Menu* menu = engine::Menu::create(item);
  // With the menu at the origin, the item's position within it is also its position on the screen.
  menu->setPosition(0, 0);
  screen->addChild(menu, z);
  item->runAction(attentionPulse());
  return item;
}

}  // namespace

// Two beats, a strong and a weak one, in 0.8 seconds. It is finite, so it can go into a sequence,
// and its absolute scales leave the node at 1.0 whatever it had before.
engine::FiniteTimeAction* heartbeatPulse() {
  return engine::Sequence::create(
      engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.15f, 1.0f),
      engine::ScaleTo::create(0.3f, 1.05f), engine::ScaleTo::create(0.2f, 1.0f));
}

// One round takes 1.2 seconds. The scaling is relative, so the reverse returns the node to its
// starting scale.
engine::Action* bouncePulse(float factor) {
  engine::ScaleBy* grow = engine::ScaleBy::create(0.6f, factor);
  auto* out = engine::EaseBounceOut::create(grow);
  auto* back = engine::EaseBounceIn::create(grow->reverse());
  return engine::RepeatForever::create(engine::Sequence::create(out, back));
}

engine::Action* attentionPulse() {
  engine::ScaleBy* grow = engine::ScaleBy::create(0.2f, 1.2f);
  // A round is 0.2 seconds each of rest, growth and return; a banner at 0.8 swells to 0.96 and
  // comes back.
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.2f), grow, grow->reverse()));
}

engine::Sprite* showInstructionBanner(engine::Node* screen, const std::string& picture) {
  engine::Size size = visible();
  engine::Sprite* banner = engine::Sprite::create(picture);
  banner->setScale(0.8f);
  // Starts a full screen width left of the edge, out of sight, and slides to the middle.
  banner->setPosition(-1.0f * size.width, 0.9f * size.height);
  screen->addChild(banner, 5);
  banner->runAction(engine::MoveTo::create(0.5f, {0.5f * size.width, 0.9f * size.height}));
  // Runs alongside the slide without disturbing it, as one changes the scale and the other the
  // position.
  banner->runAction(attentionPulse());
  return banner;
}

void removeInstructionBanner(engine::Sprite* banner) {
  if (!banner) return;
  engine::Size size = visible();
  banner->runAction(engine::MoveTo::create(0.5f, {-1.0f * size.width, 0.85f * size.height}));
  banner->removeFromParentAndCleanup(true);
}

engine::ParticleSystem* createStarBurst(engine::Node* screen, int z) {
  return createBurst(screen, "Star_expolosion.plist", z);
}

engine::ParticleSystem* createBalloonBurst(engine::Node* screen, int z) {
  return createBurst(screen, "balloon.plist", z);
}

void fireBurst(engine::ParticleSystem* burst, engine::Vec2 point) {
  // A null burst is ignored, so callers need not check.
  if (!burst) return;
  // Positioned before the restart, so the new particles start from `point`.
  burst->setPosition(point);
  burst->resetSystem();
}

engine::MenuItemImage* addBackButton(engine::Node* screen, engine::Vec2 fraction, int z,
                                     const std::function<void(engine::Ref*)>& pressed) {
  return addButton(screen, "BackBtn.png", fraction, z, pressed);
}

engine::MenuItemImage* addNextButton(engine::Node* screen, engine::Vec2 fraction, int z,
                                     const std::function<void(engine::Ref*)>& pressed) {
  return addButton(screen, "NextBtn.png", fraction, z, pressed);
}

}  // namespace effects
