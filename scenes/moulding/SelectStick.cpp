#include "scenes/moulding/SelectStick.h"

#include "core/CandyPictures.h"
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/PlayHistory.h"
#include "core/SessionManager.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {

constexpr float kPickedScale = 1.2f;
// How far the cards behind the sticks stand in from a tray's sides.
constexpr float kCardInset = 10;

}  // namespace

engine::Scene* SelectStick::createScene() { return createSceneScreen<SelectStick>(); }

bool SelectStick::init() {
  if (!initScreen()) return false;
  SessionManager::getSharedInstance()->hideAdmobBanner();
  if (isSecondTimePlay()) SessionManager::getSharedInstance()->loadAdmobInterstatial();
  _setScreen();
  handleTouches();
  return true;
}

void SelectStick::_setScreen() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  for (const char* file : {"SST_bg.jpg", "SST_more_text.png"}) {
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setPosition(0.5f * w, 0.5f * h);
    addChild(picture, 0);
  }

  backItem = engine::MenuItemImage::create(
      "BackBtn.png", "BackBtn.png", [this](engine::Ref* sender) { lvTouchOnBackBtn(sender); });
  backItem->setPosition(fractionOf(0.15, w), fractionOf(0.9, h));
  engine::Menu* backMenu = engine::Menu::create(backItem);
  backMenu->setPosition(0, 0);
  addChild(backMenu, 3);

  // Squashed to nothing, next can be neither seen nor pressed until a stick is picked.
  nextItem = engine::MenuItemImage::create(
      "NextBtn.png", "NextBtn.png", [this](engine::Ref* sender) { lvTouchOnNextBtn(sender); });
  nextItem->setPosition(fractionOf(0.85, w), fractionOf(0.9, h));
  nextItem->setScale(0);
  engine::Menu* nextMenu = engine::Menu::create(nextItem);
  nextMenu->setPosition(0, 0);
  addChild(nextMenu, 3);

  stickList = engine::ui::ListView::create();
  auto picked = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    lvTouchOnSelectStick(sender, type);
  };
  for (int tray = 0; tray < kSticks / 2; ++tray) {
    engine::ui::ImageView* trayView = engine::ui::ImageView::create("SST_multi-sticks_tray.png");
    engine::Size size = trayView->getContentSize();
    // The odd-numbered stick stands above, the next even-numbered one below.
    for (auto [index, yFraction] : {std::pair{2 * tray, 0.87}, std::pair{2 * tray + 1, 0.13}}) {
      std::string picture = candy::stickPicture(index + 1);
      engine::ui::Button* stick = engine::ui::Button::create();
      stick->setTag(index);
      stick->loadTextures(picture, picture, "");
      stick->addTouchEventListener(picked);
      // A finger on the card beside the slim stick picks it too; the picture stays centred.
      stick->setContentSize({size.width - 2 * kCardInset, stick->getContentSize().height});
      stick->setPosition(0.5f * size.width, fractionOf(yFraction, size.height));
      trayView->addChild(stick);
    }
    stickList->pushBackCustomItem(trayView);
  }
  stickList->setItemsMargin(kTrayMargin);
  stickList->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
  stickList->setContentSize(visibleSize);
  stickList->setBackGroundColorType(engine::ui::ScrollView::BackGroundColorType::NONE);
  stickList->setPosition(0, 0);
  stickList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  addChild(stickList, 0);
}

void SelectStick::lvTouchOnSelectStick(engine::Ref* sender,
                                       engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  auto* stick = static_cast<engine::ui::Button*>(sender);
  const int number = stick->getTag() + 1;
  Music::playSound("Sounds/play_button.mp3");
  SessionManager::getSharedInstance()->stick = number;
  nextItem->setScale(1);

  if (starBurst) starBurst->removeFromParentAndCleanup(true);
  starBurst = effects::createStarBurst(this, 1);
  effects::fireBurst(starBurst, {0.5f * visibleSize.width, 0.5f * visibleSize.height});

  // Each stick follows only its latest change of size: one picked a moment ago and left again
  // goes back to normal instead of finishing its growth, and the stick picked again stays
  // enlarged rather than dipping back to its normal size first.
  stick->stopAllActions();
  stick->runAction(engine::ScaleTo::create(0.2f, kPickedScale));
  if (selectedStick && selectedStick != stick) {
    selectedStick->stopAllActions();
    selectedStick->runAction(engine::ScaleTo::create(0.1f, 1.0f));
  }
  selectedStick = stick;
}

void SelectStick::lvTouchOnBackBtn(engine::Ref*) {
  Music::playClickSound();
  SessionManager::getSharedInstance()->loadAd();
  handOver(Route::StickBack);
}

void SelectStick::lvTouchOnNextBtn(engine::Ref*) {
  Music::playClickSound();
  SessionManager::getSharedInstance()->loadAd();
  SessionManager::getSharedInstance()->showAdmobBanner();
  handOver(Route::StickNext);
}
