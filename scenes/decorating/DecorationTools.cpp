// The tool tray: enlarge, shrink and turn the selected decoration (again and again while the
// finger stays on the button), mirror it or delete it; the tray slides in when a decoration is
// stuck on and out when none is left to edit.
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/actions/MoveTo.h"
#include "scenes/decorating/Decoration.h"
#include "scenes/decorating/Layout.h"
#include "scenes/decorating/MakerItem.h"

using decorating::pointAt;

namespace {

// Sevenths of the tray's height, enlarge at the top, cut after four decimals.
constexpr double kPlusY = 0.8571;
constexpr double kMinusY = 0.7142;
constexpr double kRotateLeftY = 0.5714;
constexpr double kRotateRightY = 0.4285;
constexpr double kFlipY = 0.2857;
constexpr double kDeleteY = 0.1428;

// Both limits are tested before a step, not after it, so a size can pass them by less than one
// step: from 1.99 enlarging still gives 2.01, and from 0.21 shrinking still gives 0.19. Shrinking
// therefore stops well short of 0, the size that marks a deleted decoration.
constexpr double kLargest = 2.0;
constexpr double kSmallest = 0.2;
constexpr double kScaleStep = 0.02;
constexpr float kTurnStep = 5;

constexpr int kTraySlideTag = 1;

// pressTool starts each repeating timer under one of these keys and releaseTools stops them by
// walking the array. A held tool whose key is not listed here would keep stepping after the finger
// lifts.
const char* const kStepKeys[] = {"_scalePluseItem", "_scaleMinItem", "_rotateLeftItem",
                                 "_rotateRightItem"};

engine::Sprite* selected() { return SessionManager::getSharedInstance()->selectedItem; }

}  // namespace

void Decoration::_setToolBox() {
  toolTray = engine::Sprite::create("DS_tools_tray.png");
  toolTray->setPosition(pointAt(decorating::kTrayOutX, decorating::kTrayY, visibleSize));
  addChild(toolTray, 5);
  engine::Size tray = toolTray->getContentSize();
  auto addTool = [&](const char* normal, const char* pressed, double f, engine::Sprite*& shown,
                     engine::Sprite*& held) {
    engine::Vec2 at{0.5f * tray.width, fractionOf(f, tray.height)};
    shown = engine::Sprite::create(normal);
    shown->setPosition(at);
    toolTray->addChild(shown);
    held = engine::Sprite::create(pressed);
    held->setPosition(at);
    held->setVisible(false);
    toolTray->addChild(held);
  };
  addTool("DS_plus_btn.png", "DS_plus_btn_pressed.png", kPlusY, plusButton, plusButtonPressed);
  addTool("DS_min_btn.png", "DS_min_btn_pressed.png", kMinusY, minusButton, minusButtonPressed);
  addTool("DS_rotate_left_btn.png", "DS_rotate_left_btn_pressed.png", kRotateLeftY,
          rotateLeftButton, rotateLeftButtonPressed);
  addTool("DS_rotate_right_btn.png", "DS_rotate_right_btn_pressed.png", kRotateRightY,
          rotateRightButton, rotateRightButtonPressed);
  addTool("DS_flip_btn.png", "DS_flip_btn_pressed.png", kFlipY, flipButton, flipButtonPressed);
  addTool("DS_delete_btn.png", "DS_delete_btn_pressed.png", kDeleteY, deleteButton,
          deleteButtonPressed);
  toolTray->setScale(1.4f);
}

// Conversion to the tray's space takes out its position and scale, so the finger can be compared
// with the button boxes wherever a slide has brought the tray. The chain stops at the first hit:
// one touch starts at most one tool.
void Decoration::pressTool(engine::Vec2 location) {
  engine::Vec2 p = toolTray->convertToNodeSpace(location);
  auto on = [p](engine::Sprite* button) { return button->getBoundingBox().containsPoint(p); };
  if (on(plusButton)) {
    holdTool(plusButton, plusButtonPressed, &Decoration::_scalePluseItem, kStepKeys[0]);
  } else if (on(minusButton)) {
    holdTool(minusButton, minusButtonPressed, &Decoration::_scaleMinItem, kStepKeys[1]);
  } else if (on(rotateLeftButton)) {
    holdTool(rotateLeftButton, rotateLeftButtonPressed, &Decoration::_rotateLeftItem, kStepKeys[2]);
  } else if (on(rotateRightButton)) {
    holdTool(rotateRightButton, rotateRightButtonPressed, &Decoration::_rotateRightItem,
             kStepKeys[3]);
  } else if (on(flipButton)) {
    Music::playClickSound();
    showPressed(flipButton, flipButtonPressed);
    mirrorSelected();
  } else if (on(deleteButton)) {
    Music::playClickSound();
    showPressed(deleteButton, deleteButtonPressed);
    deleteSelected();
  }
}

// The first step runs at once, so even a short tap changes the decoration by one step; the timer
// then repeats it until releaseTools removes the key.
void Decoration::holdTool(engine::Sprite* normal, engine::Sprite* pressed,
                          void (Decoration::*step)(), const std::string& key) {
  Music::playClickSound();
  showPressed(normal, pressed);
  (this->*step)();
  schedule([this, step](float) { (this->*step)(); }, toolRepeatInterval, key);
}

void Decoration::showPressed(engine::Sprite* normal, engine::Sprite* pressed) {
  normal->setVisible(false);
  pressed->setVisible(true);
}

// Resets all six pairs without asking which was pressed, since onTouchEnded calls it for touches
// that hit no tool as well.
void Decoration::releaseTools() {
  for (engine::Sprite* normal :
       {plusButton, minusButton, rotateLeftButton, rotateRightButton, flipButton, deleteButton})
    normal->setVisible(true);
  for (engine::Sprite* pressed : {plusButtonPressed, minusButtonPressed, rotateLeftButtonPressed,
                                  rotateRightButtonPressed, flipButtonPressed, deleteButtonPressed})
    pressed->setVisible(false);
  for (const char* key : kStepKeys) unschedule(key);
}

void Decoration::mirrorSelected() {
  if (engine::Sprite* item = selected()) item->setFlippedX(!item->isFlippedX());
}

// The picture is shrunk to nothing but stays in placedItems, where anyDecorationShown reads scale
// 0 as deleted. Dropping the selection matters too: the enlarge tool would otherwise step the
// hidden picture from 0 to 0.02 and bring it back.
void Decoration::deleteSelected() {
  SessionManager* session = SessionManager::getSharedInstance();
  if (engine::Sprite* item = session->selectedItem) {
    Music::playSound("Sounds/deleteItem.mp3");
    item->setScale(0);
    session->selectedItem = nullptr;
  }
  // With three placed, the first two deletions leave the tray in view and the third, when all
  // scales are 0, sends it out.
  if (!session->placedItems->empty() && !anyDecorationShown()) slideTrayOut();
}

// Needs each entry to have its picture already, which attach ensures by calling loadSprite before
// it adds to the list.
bool Decoration::anyDecorationShown() const {
  for (engine::Ref* ref : *SessionManager::getSharedInstance()->placedItems)
    if (static_cast<MakerItem*>(ref)->itemSprite->getScale() > 0) return true;
  return false;
}

void Decoration::slideTrayIn() { slideTray(decorating::kTrayInX); }

void Decoration::slideTrayOut() { slideTray(decorating::kTrayOutX); }

// A new slide takes over from one still under way, so the tray ends where it was sent last.
void Decoration::slideTray(double xFraction) {
  toolTray->stopActionByTag(kTraySlideTag);
  engine::Action* slide =
      engine::MoveTo::create(traySlideTime, pointAt(xFraction, decorating::kTrayY, visibleSize));
  slide->setTag(kTraySlideTag);
  toolTray->runAction(slide);
}

void Decoration::_scalePluseItem() {
  engine::Sprite* item = selected();
  if (!item) return;
  double scale = item->getScale();
  if (scale < kLargest) item->setScale(static_cast<float>(scale + kScaleStep));
}

void Decoration::_scaleMinItem() {
  engine::Sprite* item = selected();
  if (!item) return;
  double scale = item->getScale();
  if (scale > kSmallest) item->setScale(static_cast<float>(scale - kScaleStep));
}

// The angle is not wrapped: 72 steps left from 0 give -360, which looks the same as the start.
void Decoration::_rotateLeftItem() {
  if (engine::Sprite* item = selected()) item->setRotation(item->getRotation() - kTurnStep);
}

void Decoration::_rotateRightItem() {
  if (engine::Sprite* item = selected()) item->setRotation(item->getRotation() + kTurnStep);
}
