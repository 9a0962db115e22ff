// The cubes' way into the jug and the bars that count them.
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/Music.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "scenes/mixing/Grinding.h"

namespace {

struct Place {
  double x;
  double y;
};

// Where the n-th cube of a kind lies, as fractions of the fruit picture, chosen by the bar's
// percentage before it (0, 20, ... 80) so that the cubes pile up without covering each other.
constexpr Place kIcePlaces[] = {{0.45, 0.3}, {0.35, 0.2}, {0.6, 0.1}, {0.2, 0.5}, {0.68, 0.7}};
// Like the ice table it needs five entries, matching the step of 20 in raiseBar and the division
// by 20 in dropCube.
constexpr Place kSugarPlaces[] = {{0.1, 0.8}, {0.55, 0.55}, {0.7, 0.35}, {0.5, 0.2}, {0.3, 0.63}};

}  // namespace

void Grinding::_iceCubeInJuicerAnim() { dropCube(1); }

void Grinding::_sugarCubeInJuicerAnim() { dropCube(2); }

// Several timelines start together here. At 1.0 s the flying cube is removed, the lying one
// appears and the bar rises; at 2.0 s the tray is back and the next cube may be picked.
void Grinding::dropCube(int type) {
  const bool ice = type == 1;
  engine::Sprite* tray = ice ? iceProgressTray : sugarProgressTray;
  engine::ProgressTimer* bar = ice ? iceProgressBar : sugarProgressBar;
  // A reference to the member, so the new puff stored below is the one the scheduled bar step
  // restarts.
  engine::ParticleSystem*& puff = ice ? iceCubeParticle : sugarCubeParticle;

  // The resting place is read from the tray itself, so a drop must not begin while the tray is
  // moving, or it would come to rest somewhere else. The canPickCube lock ensures this.
  engine::Vec2 rest = tray->getPosition();
  float inward = fractionOf(0.2, visibleSize.width);
  engine::Vec2 shown{ice ? rest.x + inward : rest.x - inward, rest.y};
  // The second move goes to the point already reached and so acts as a pause of one second.
  tray->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.5f, shown), engine::MoveTo::create(1.0f, shown),
      engine::MoveTo::create(0.5f, rest),
      engine::CallFunc::create([this] { _enablePickCubeFromAnyBowl(); })));

  pickedCube->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.5f, jugUpper->getPosition()),
                               engine::MoveTo::create(0.5f, jug->getPosition()),
                               engine::CallFunc::create([this] { _destroyPickedCube(); })));

  // It stays invisible while the dropped cube flies and appears as that one vanishes.
  engine::Sprite* cube = engine::Sprite::create(ice ? "G_ice_cube.png" : "G_sugar_cube.png");
  cube->setScale(0);
  // The bar has not risen yet, so 40 gives slot 2, the third place. At 100 the slot would be 5,
  // past the end of the table; onTouchMoved checks for that before calling.
  int slot = static_cast<int>(bar->getPercentage()) / 20;
  const Place& place = (ice ? kIcePlaces : kSugarPlaces)[slot];
  engine::Size fruit = fruitsInJug->getContentSize();
  cube->setPosition(fractionOf(place.x, fruit.width), fractionOf(place.y, fruit.height));
  fruitsInJug->addChild(cube, 1);
  cube->runAction(
      engine::Sequence::create(engine::ScaleTo::create(1.0f, 0), engine::ScaleTo::create(0, 0.8f)));

  if (puff) puff->removeFromParentAndCleanup(true);
  puff = effects::createBalloonBurst(fruitsInJug, 1);
  puff->setPosition(cube->getPosition());

  if (ice)
    scheduleOnce([this](float) { _increaseIceCubeProgressBar(); }, 1.0f,
                 "_increaseIceCubeProgressBar");
  else
    scheduleOnce([this](float) { _increaseSugarCubeProgressBar(); }, 1.0f,
                 "_increaseSugarCubeProgressBar");
}

void Grinding::_increaseIceCubeProgressBar() {
  raiseBar(iceProgressBar, "Sounds/cubeDrop.mp3", iceCubeParticle);
}

void Grinding::_increaseSugarCubeProgressBar() {
  raiseBar(sugarProgressBar, "Sounds/sugar.mp3", sugarCubeParticle);
}

void Grinding::raiseBar(engine::ProgressTimer* bar, const char* sound,
                        engine::ParticleSystem* puff) {
  // Five cubes take a bar from 0 to 100, and the test keeps it from going beyond.
  if (bar->getPercentage() < 100) bar->setPercentage(bar->getPercentage() + 20);
  Music::playSound(sound);
  if (puff) puff->resetSystem();
  _checkAndAppearJugLid();
}

void Grinding::_enablePickCubeFromAnyBowl() { canPickCube = true; }

void Grinding::_destroyPickedCube() {
  if (!pickedCube) return;
  pickedCube->removeFromParentAndCleanup(true);
  pickedCube = nullptr;
}

// Runs after each rise but passes only when both bars are full: ice at 100 with sugar at 80 does
// nothing. No cube can be picked after that, so the lid is loaded once.
void Grinding::_checkAndAppearJugLid() {
  if (iceProgressBar->getPercentage() >= 100 && sugarProgressBar->getPercentage() >= 100)
    scheduleOnce([this](float) { loadJugLid(); }, 1.0f, "loadJugLid");
}
