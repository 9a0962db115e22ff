// The end buttons: rate, home and camera pop up one a frame on the header tray, are enabled
// together once the last is there, start their bounce two seconds later, and the bite listener
// comes a frame after they are enabled.
#include "core/Effects.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "scenes/eating/Eating.h"

engine::MenuItemImage* Eating::popUpButton(const char* normal, const char* pressed, int tag,
                                           double xFraction) {
  engine::MenuItemImage* item = engine::MenuItemImage::create(
      normal, pressed, [this](engine::Ref* sender) { EatCallBack(sender); });
  item->setPosition(at(xFraction, 0.94));
  item->setTag(tag);
  item->setScale(0);
  item->setEnabled(false);
  engine::Menu* menu = engine::Menu::create(item);
  menu->setPosition(0, 0);
  addChild(menu, 10);
  runHeartbeatAnim(item);
  return item;
}

void Eating::loadRateUsBtn() {
  Music::playSound("Sounds/itemPopOut.wav");
  rateItem = popUpButton("E_rate_us_btn.png", "E_rate_us_btn_pressed.png", kRateTag, 0.15);
  scheduleOnce([this](float) { loadHome(); }, 0, "loadHome");
  engine::log("RateUs Loaded Succesfully");
}

void Eating::loadHome() {
  homeItem = popUpButton("E_home_btn.png", "E_home_btn_pressed.png", kHomeTag, 0.5);
  scheduleOnce([this](float) { loadCamera(); }, 0, "loadCamera");
  engine::log("Home Loaded Succesfully");
}

void Eating::loadCamera() {
  cameraItem = popUpButton("E_camera_btn.png", "E_camera_btn_pressed.png", kCameraTag, 0.85);
  scheduleOnce([this](float) { loadBtnsAnimation(); }, 2.0f, "loadBtnsAnimation");
  engine::log("Camera Loaded Succesfully");
  enableButtons();
}

void Eating::enableButtons() {
  homeItem->setEnabled(true);
  rateItem->setEnabled(true);
  cameraItem->setEnabled(true);
  scheduleOnce([this](float) { loadText(); }, 0, "loadText");
  engine::log("Button Enabled Succesfully");
}

void Eating::loadBtnsAnimation() {
  for (engine::MenuItemImage* item : {rateItem, homeItem, cameraItem})
    item->runAction(effects::bouncePulse());
  engine::log("Button Animation Loaded Succesfully");
}

void Eating::EatCallBack(engine::Ref* sender) {
  switch (static_cast<engine::Node*>(sender)->getTag()) {
    case kCameraTag:
      Music::playSound("Sounds/camera.wav");
      photoCature();
      break;
    case kHomeTag:
      goHome();
      break;
    case kRateTag:
      Music::playClickSound();
      SessionManager::getSharedInstance()->loadReviewDialogueBoxForced();
      break;
    default:
      break;
  }
}

// The category flags, the item bar's state, the placed decorations and the ad rotation stay
// as they are: the next decorating screen starts from them.
void Eating::goHome() {
  Music::playClickSound();
  SessionManager* session = SessionManager::getSharedInstance();
  session->flavour = 1;
  session->shape = 1;
  session->stick = 1;
  session->funnyItem = 0;
  session->letterItem = 0;
  session->theme = 1;
  session->sweetItem = 1;
  session->eatingMode = false;
  session->loadReviewDialogueBox();
  handOver(Route::EatingHome);
}
