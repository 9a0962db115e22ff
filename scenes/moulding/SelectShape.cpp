/*
 * Runs the shape carousel, from the opening roll to the choice. The scheduled roll counts
 * currentShape down to 1 and leaves that shape in the middle; after that the arrow handlers change
 * currentShape, call loadShapes for the newcomer and have removeShape clear the one that left.
 * shapeItem and shapeMenu name just the newest button, so code that still needs the one before
 * must keep its own pointer. Two flags tell loadShapes which side to start from.
 */
#include "scenes/moulding/SelectShape.h"

#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"

namespace {

// One shape crossing or sliding along the carousel.
constexpr float kSlideTime = 0.3f;
// The opening roll: one shape every 0.1 s, fifteen in all.
constexpr float kRollInterval = 0.1f;
// The repeats come on top of the first call, so 14 of them make 15 calls, one for each shape.
constexpr unsigned kRollRepeats = SelectShape::kShapes - 1;

std::string shapePicture(int shape) { return "SS_shape" + std::to_string(shape) + ".png"; }
std::string shapePressedPicture(int shape) {
  return "SS_shape_pressed" + std::to_string(shape) + ".png";
}

}  // namespace

engine::Scene* SelectShape::createScene() { return createLayerScene<SelectShape>(); }

// The roll's callback holds this and must not fire once the screen is gone.
SelectShape::~SelectShape() { unscheduleAllCallbacks(); }

bool SelectShape::init() {
  if (!initScreen()) return false;
  starBurst = effects::createStarBurst(this, 5);
  // The roll counts down, so it starts from the last shape.
  currentShape = kShapes;
  // Starting at 1 makes the first arrow roll count to 2, so the ad steps on the first, third and
  // fifth rolls.
  rollCount = 1;
  enterFromLeft = false;
  enterFromRight = false;
  loadBanner();
  loadMenuItems();
  schedule([this](float) { rollBackShapes(); }, kRollInterval, kRollRepeats, 0, "rollBackShapes");
  handleTouches();
  return true;
}

void SelectShape::onEnter() {
  LayerScreen::onEnter();
  // Without this, each return to the screen would add one more background. On the first entry
  // there is none to remove.
  removeChildByTag(kBackgroundTag, true);
  background = engine::Sprite::create("SS_bg.jpg");
  background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  addChild(background, 0, kBackgroundTag);
}

void SelectShape::loadBanner() {
  const float x = 0.5f * visibleSize.width;
  banner = engine::Sprite::create("SS_text.png");
  banner->setPosition(x, fractionOf(0.9, visibleSize.height));
  addChild(banner, 1);
  // On a screen 1000 high the banner drops from 900 to 850.
  banner->runAction(engine::MoveTo::create(0.1f, {x, fractionOf(0.85, visibleSize.height)}));
}

void SelectShape::loadMenuItems() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;

  backItem = engine::MenuItemImage::create(
      "BackBtn.png", "BackBtn.png", [this](engine::Ref* sender) { backButtonPressed(sender); });
  backMenu = engine::Menu::create(backItem);
  backMenu->setPosition(fractionOf(0.1, w), fractionOf(0.16, h));
  addChild(backMenu, 5);
  backItem->runAction(effects::attentionPulse());

  shapeBackArrow = engine::MenuItemImage::create(
      "SS_next.png", "SS_next.png",
      [this](engine::Ref* sender) { shapeBackButtonPressed(sender); });
  // Both arrows start hidden. The forward one appears when the roll has ended, the back one after
  // the first forward roll, as nothing comes before shape 1.
  shapeBackArrow->setVisible(false);
  shapeBackMenu = engine::Menu::create(shapeBackArrow);
  shapeBackMenu->setPosition(fractionOf(0.1, w), fractionOf(0.45, h));
  // The same picture serves both arrows; half a turn makes this one point back.
  shapeBackArrow->setRotation(180);
  addChild(shapeBackMenu, 5);

  shapeForwardArrow = engine::MenuItemImage::create(
      "SS_next.png", "SS_next.png",
      [this](engine::Ref* sender) { shapeForwardButtonPressed(sender); });
  shapeForwardArrow->setVisible(false);
  shapeForwardMenu = engine::Menu::create(shapeForwardArrow);
  shapeForwardMenu->setPosition(fractionOf(0.9, w), fractionOf(0.45, h));
  addChild(shapeForwardMenu, 5);
}

engine::Vec2 SelectShape::rowPoint(float xFraction) const {
  // On a screen 600 wide, -0.5 gives -300 and 1.5 gives 900, half a screen beyond either edge.
  return {xFraction * visibleSize.width, fractionOf(0.45, visibleSize.height)};
}

// Replaces shapeItem and shapeMenu. The new menu has no parent yet, so the caller must place it
// and add it.
void SelectShape::createShapeMenu() {
  shapeItem =
      engine::MenuItemImage::create(shapePicture(currentShape), shapePressedPicture(currentShape),
                                    [this](engine::Ref* sender) { shapeButtonPressed(sender); });
  // The tag ties the number to the button, so a press does not depend on currentShape, which moves
  // on with the rolls.
  shapeItem->setTag(currentShape);
  shapeMenu = engine::Menu::create(shapeItem);
}

void SelectShape::rollBackShapes() {
  // A shape sets off every 0.1 s and takes 0.3 s to cross, so about three are moving at once.
  createShapeMenu();
  // Keeps a tap from choosing a shape that is only passing by; shape 1 is enabled again below.
  shapeItem->setEnabled(false);
  shapeMenu->setPosition(rowPoint(-0.5f));
  addChild(shapeMenu, 0);
  if (currentShape != 1) {
    // The crossing shapes wait off to the right, disabled, until the screen goes.
    shapeMenu->runAction(engine::MoveTo::create(kSlideTime, rowPoint(1.5f)));
    --currentShape;
    return;
  }
  shapeMenu->runAction(
      engine::Sequence::create(engine::MoveTo::create(kSlideTime, rowPoint(0.5f)),
                               engine::CallFunc::create([this] { enableForwardShape(); })));
  // Shape 1 can be chosen while it is still sliding in, but the forward arrow waits for the slide
  // to end.
  shapeItem->setEnabled(true);
  outgoingShapeMenu = shapeMenu;
  enterFromRight = true;
}

void SelectShape::enableForwardShape() {
  shapeForwardArrow->setVisible(true);
  SessionManager::getSharedInstance()->loadAd();
}

void SelectShape::loadShapes() {
  createShapeMenu();
  // The right side is tested first, so a flag left set would win over a later enterFromLeft.
  // Clearing it on use keeps the next roll on its own side.
  if (enterFromRight) {
    shapeMenu->setPosition(rowPoint(1.5f));
    enterFromRight = false;
  } else if (enterFromLeft) {
    shapeMenu->setPosition(rowPoint(-0.5f));
    enterFromLeft = false;
  }
  addChild(shapeMenu, 0);
}

void SelectShape::removeShape(engine::Menu* finished) {
  finished->removeFromParentAndCleanup(true);
  // The forward arrow works during a back roll, so a newer menu may already be leaving when this
  // one is done. The pointer is cleared only if it still names the finished menu.
  if (outgoingShapeMenu == finished) outgoingShapeMenu = nullptr;
  shapeBackArrow->setEnabled(true);
  shapeForwardArrow->setEnabled(true);
}

void SelectShape::shapeButtonPressed(engine::Ref* sender) {
  auto* pressed = static_cast<engine::MenuItemImage*>(sender);
  SessionManager* session = SessionManager::getSharedInstance();
  session->loadAd();
  Music::playSound("Sounds/decorItemSelect.wav");
  runHeartbeatAnim(pressed);
  // The stars pop where the shape is on the screen, also while it is still sliding.
  effects::fireBurst(
      starBurst,
      convertToNodeSpace(pressed->getParent()->convertToWorldSpace(pressed->getPosition())));
  // Stored before the hand-over, since the pouring takes its mould, fill and stream height from
  // this number.
  session->shape = pressed->getTag();
  session->loadAd();
  handOver(Route::ShapeChosen);
}

void SelectShape::backButtonPressed(engine::Ref*) {
  Music::playClickSound();
  SessionManager::getSharedInstance()->loadAd();
  // Ends the pulse begun in loadMenuItems, so that the heartbeat does not run on top of it.
  backItem->stopAllActions();
  runHeartbeatAnim(backItem);
  handOver(Route::ShapeBack);
}

bool SelectShape::onTouchBegan(engine::Touch* touch, engine::Event*) {
  effects::fireBurst(starBurst, touch->getLocation());
  // Claiming the touch is what lets onTouchMoved follow it.
  return true;
}

void SelectShape::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // The same burst serves touches and chosen shapes, so each call moves it to the latest point.
  effects::fireBurst(starBurst, touch->getLocation());
}
