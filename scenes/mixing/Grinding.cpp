/*
 * Builds the screen and turns raw touches into game steps, leaving the timed steps that follow to
 * other methods of the class. A press on a bowl creates a cube, moves carry it, and crossing the
 * drop line hands it to the drop methods; letting go earlier sends it back to its bowl.
 * canPickCube is the lock between these halves: a drop clears it and _enablePickCubeFromAnyBowl
 * sets it again. The lid shares the same handlers but stays out of play while jugLid is null.
 */
#include "scenes/mixing/Grinding.h"

#include "core/DraggedPiece.h"
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"

namespace {

// The bar is centred by the tray's bounding box, which equals its content size only because the
// tray is unscaled. The percentage starts at 0 because it also serves as the count of cubes
// dropped, 20 for each.
engine::ProgressTimer* addProgressBar(engine::Sprite* tray) {
  engine::ProgressTimer* bar =
      engine::ProgressTimer::create(engine::Sprite::create("G_ProgressBarFill.png"));
  engine::Size box = tray->getBoundingBox().size;
  bar->setPosition(0.5f * box.width, 0.5f * box.height);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(0);
  tray->addChild(bar);
  return bar;
}

}  // namespace

engine::Scene* Grinding::createScene() { return createLayerScene<Grinding>(); }

bool Grinding::init() {
  if (!initScreen()) return false;
  isLidTouched = false;
  isLidMovable = true;

  engine::Sprite* background = engine::Sprite::create("G_bg.jpg");
  background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  addChild(background, 0);
  starBurst = effects::createStarBurst(this, 10);

  // The items must exist before touches arrive: onTouchBegan uses the bowls and bars without a
  // null check.
  loadItems();
  handleTouches();
  return true;
}

void Grinding::loadItems() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  jug = engine::Sprite::create("G_jug.png");
  jug->setPosition(fractionOf(0.55, w), 0.5f * h);
  addChild(jug, 2);
  engine::Size jugSize = jug->getContentSize();

  jugUpper = engine::Sprite::create("G_jug_upper.png");
  jugUpper->setPosition(jug->getPositionX() - fractionOf(0.09, jugSize.width),
                        jug->getPositionY() + 0.5f * jugSize.height);
  addChild(jugUpper, 0);

  int flavour = SessionManager::getSharedInstance()->flavour;
  // The dropped cubes become children of this picture, so hiding it when grinding starts hides
  // them as well. At order -1 it is drawn behind the jug.
  fruitsInJug = engine::Sprite::create("G_fruits_in_jug" + std::to_string(flavour) + ".png");
  fruitsInJug->setPosition(fractionOf(0.42, jugSize.width), fractionOf(0.65, jugSize.height));
  jug->addChild(fruitsInJug, -1);

  powerButton =
      engine::MenuItemImage::create("G_jug_power_btn.png", "G_jug_power_btn_pressed.png",
                                    [this](engine::Ref* sender) { startButtonPressed(sender); });
  powerButton->setPosition(fractionOf(0.412, jugSize.width), fractionOf(0.192, jugSize.height));
  powerButton->setTag(1);
  powerButton->setEnabled(false);
  engine::Menu* powerMenu = engine::Menu::create(powerButton);
  // With the menu at the jug's origin, the button's own position is in jug coordinates, which
  // loadText relies on to find it on the screen.
  powerMenu->setPosition(0, 0);
  jug->addChild(powerMenu, 0);

  iceBowl = engine::Sprite::create("G_ice_cubes_bowl.png");
  iceBowl->setPosition(fractionOf(0.15, w), fractionOf(0.4, h));
  addChild(iceBowl, 1);
  sugarBowl = engine::Sprite::create("G_sugar_bowl.png");
  sugarBowl->setPosition(fractionOf(0.9, w), fractionOf(0.38, h));
  addChild(sugarBowl, 1);

  iceProgressTray = engine::Sprite::create("G_ProgressBarTray.png");
  // Both trays wait outside the screen, and dropCube moves them inward by 0.2 of the width. On a
  // width of 1000 the ice tray goes from -100 to 100 and the sugar tray from 1100 to 900.
  iceProgressTray->setPosition(fractionOf(-0.1, w), 0.75f * h);
  addChild(iceProgressTray, 0);
  iceProgressBar = addProgressBar(iceProgressTray);
  sugarProgressTray = engine::Sprite::create("G_ProgressBarTray.png");
  sugarProgressTray->setPosition(fractionOf(1.1, w), 0.75f * h);
  addChild(sugarProgressTray, 0);
  sugarProgressBar = addProgressBar(sugarProgressTray);

  backItem = effects::addBackButton(this, {0.1f, 0.16f}, 3,
                                    [this](engine::Ref* sender) { backButtonPressed(sender); });
}

bool Grinding::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::log("Entered in beganTouch");
  engine::Vec2 p = touch->getLocation();
  // isLidTouched is not cleared on release, so after the first touch a drag begun anywhere moves
  // the lid until it is placed.
  if (jugLid && jugLid->getBoundingBox().containsPoint(p) && !isLidTouched) {
    Music::playClickSound();
    if (hintHand) hintHand->setVisible(false);
    isLidTouched = true;
  }
  // A full bar must refuse more cubes, since dropCube has places for five of a kind. canPickCube
  // is false while an earlier cube is still on its way.
  if (iceBowl->getBoundingBox().containsPoint(p) && iceProgressBar->getPercentage() < 100 &&
      canPickCube)
    pickCube(1, "G_ice_cube.png", p);
  if (sugarBowl->getBoundingBox().containsPoint(p) && sugarProgressBar->getPercentage() < 100 &&
      canPickCube)
    pickCube(2, "G_sugar_cube.png", p);
  return true;
}

void Grinding::pickCube(int type, const char* picture, engine::Vec2 p) {
  pickedCubeType = type;
  isCubeDragging = true;
  // An earlier cube may still be sliding back to its bowl; cleaning it up also stops the actions
  // running on it.
  if (pickedCube) pickedCube->removeFromParentAndCleanup(true);
  pickedCube = engine::Sprite::create(picture);
  pickedCube->setPosition(p);
  addChild(pickedCube, 1);
}

void Grinding::onTouchMoved(engine::Touch* touch, engine::Event*) {
  engine::log("Entered in touchMoved");
  engine::Vec2 p = touch->getLocation();
  if (isLidTouched && isLidMovable) {
    // The finger takes the lid over from its slide in, so the slide cannot carry it off again.
    jugLid->stopAllActions();
    jugLid->setPosition(p);
    if (jugUpper->getBoundingBox().containsPoint(p) || jug->getBoundingBox().containsPoint(p))
      placeLid();
  }
  if (isCubeDragging && (pickedCubeType == 1 || pickedCubeType == 2) && pickedCube) {
    // Only the height counts: a cube lifted high enough anywhere across the screen drops in.
    float dropLine = jug->getPositionY() + fractionOf(0.65, jug->getContentSize().height);
    if (dragged_piece::follow(pickedCube, p, dropLine) && canPickCube) {
      canPickCube = false;
      // Clearing this here makes later moves and the release of the same finger leave the flying
      // cube alone.
      isCubeDragging = false;
      if (pickedCubeType == 1 && iceProgressBar->getPercentage() < 100) _iceCubeInJuicerAnim();
      if (pickedCubeType == 2 && sugarProgressBar->getPercentage() < 100) _sugarCubeInJuicerAnim();
    }
  }
}

void Grinding::onTouchEnded(engine::Touch*, engine::Event*) {
  if (isCubeDragging && pickedCube) {
    engine::Sprite* bowl = pickedCubeType == 1 ? iceBowl : sugarBowl;
    dragged_piece::slideBack(pickedCube, bowl->getPosition(), 0.1f,
                             [this] { _destroyPickedCube(); });
  }
  // A drop under way is not disturbed by this reset, because dropCube works from its own type
  // argument.
  pickedCubeType = 0;
  isCubeDragging = false;
}

void Grinding::onTouchCancelled(engine::Touch*, engine::Event*) {
  engine::log("Entered in TouchCancelled");
}
