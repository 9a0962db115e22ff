// The two arrows that roll the carousel one shape on or back. Every second roll of a visit, by
// either arrow, steps the ad rotation; a press at the end of the range neither rolls nor counts.
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "scenes/moulding/SelectShape.h"

namespace {

constexpr float kSlideTime = 0.3f;

void countRoll(int& rollCount) {
  ++rollCount;
  if (rollCount % 2 == 0) SessionManager::getSharedInstance()->loadAd();
}

}  // namespace

void SelectShape::shapeForwardButtonPressed(engine::Ref*) {
  Music::playClickSound();
  Music::playSound("Sounds/dragShape.wav");
  shapeItem->setEnabled(false);
  runHeartbeatAnim(shapeForwardArrow);
  if (currentShape >= kShapes) {
    shapeItem->setEnabled(true);
    return;
  }
  countRoll(rollCount);
  shapeBackArrow->setEnabled(false);
  shapeForwardArrow->setEnabled(false);

  outgoingShapeMenu = shapeMenu;
  engine::Menu* leaving = outgoingShapeMenu;
  // A shape still sliding in turns round where it is.
  leaving->stopAllActions();
  leaving->runAction(
      engine::Sequence::create(engine::MoveTo::create(kSlideTime, rowPoint(-0.5f)),
                               engine::CallFunc::create([this, leaving] { removeShape(leaving); })));
  shapeBackArrow->setVisible(true);

  enterFromRight = true;
  ++currentShape;
  loadShapes();
  incomingShapeMenu = shapeMenu;
  incomingShapeMenu->runAction(engine::MoveTo::create(kSlideTime, rowPoint(0.5f)));
  if (currentShape == kShapes) shapeForwardArrow->setVisible(false);
  shapeItem->setEnabled(true);
}

void SelectShape::shapeBackButtonPressed(engine::Ref*) {
  Music::playClickSound();
  Music::playSound("Sounds/dragShape.wav");
  runHeartbeatAnim(shapeBackArrow);
  shapeItem->setEnabled(false);
  if (currentShape <= 1) {
    shapeBackArrow->setVisible(false);
    shapeItem->setEnabled(true);
    return;
  }
  countRoll(rollCount);
  // Unlike a forward roll, a back roll leaves the forward arrow usable while it slides.
  shapeBackArrow->setEnabled(false);
  shapeForwardArrow->setEnabled(true);

  outgoingShapeMenu = shapeMenu;
  engine::Menu* leaving = outgoingShapeMenu;
  leaving->stopAllActions();
  leaving->runAction(
      engine::Sequence::create(engine::MoveTo::create(kSlideTime, rowPoint(1.5f)),
                               engine::CallFunc::create([this, leaving] { removeShape(leaving); })));
  shapeForwardArrow->setVisible(true);

  enterFromLeft = true;
  --currentShape;
  loadShapes();
  incomingShapeMenu = shapeMenu;
  incomingShapeMenu->runAction(engine::MoveTo::create(kSlideTime, rowPoint(0.5f)));
  if (currentShape == 1) shapeBackArrow->setVisible(false);
  shapeItem->setEnabled(true);
}
