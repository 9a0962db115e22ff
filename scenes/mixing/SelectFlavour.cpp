/*
 * Lays out a scrolling list of flavour buttons, two to a tray, and turns a finished touch into the
 * session's flavour. All the buttons share one listener, which tells them apart by tag alone. Tags
 * count from 0 while the picture names and the stored flavour count from 1, so both sides of that
 * shift must change together.
 */
#include "scenes/mixing/SelectFlavour.h"

#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

// Must stay even: _setScreen builds two buttons a turn, so 15 would still ask for picture 16.
constexpr int kFlavours = 16;

std::string flavourPicture(int flavour) { return "SF_flavour" + std::to_string(flavour) + ".png"; }

}  // namespace

engine::Scene* SelectFlavour::createScene() { return createSceneScreen<SelectFlavour>(); }

bool SelectFlavour::init() {
  if (!initScreen()) return false;
  Music::playBackgrongInGameMusic();
  _setScreen();
  handleTouches();
  return true;
}

void SelectFlavour::_setScreen() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto addPicture = [&](const char* file, double yFraction) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(0.5f * w, static_cast<float>(yFraction * h));
    addChild(sprite, 0);
  };
  addPicture("SF_bg.jpg", 0.5);
  addPicture("SF_shade.png", 0.92);
  addPicture("SF_select_flavour.png", 0.83);
  addPicture("SF_more_text.png", 0.4);

  flavourListView = engine::ui::ListView::create();
  // Holds only this, so it still works after _setScreen has returned, unlike addPicture, which
  // refers to local variables.
  auto callback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    lvTouchOnSelectFlavour(sender, type);
  };
  // With i = 2 the tray gets tags 2 and 3, showing pictures 3 and 4.
  for (int i = 0; i < kFlavours; i += 2) {
    engine::ui::Button* first = engine::ui::Button::create();
    first->setTag(i);
    first->loadTextures(flavourPicture(i + 1), flavourPicture(i + 1), "");
    first->addTouchEventListener(callback);
    engine::ui::Button* second = engine::ui::Button::create();
    second->setTag(i + 1);
    second->loadTextures(flavourPicture(i + 2), flavourPicture(i + 2), "");
    second->addTouchEventListener(callback);

    engine::ui::ImageView* tray = engine::ui::ImageView::create("SF_multi-flavours_tray.png");
    engine::Size traySize = tray->getContentSize();
    // Places are fractions of the tray's own picture: on a tray 400 wide the buttons centre at 100
    // and 300.
    first->setPosition(0.25f * traySize.width, 0.5f * traySize.height);
    second->setPosition(0.75f * traySize.width, 0.5f * traySize.height);
    tray->addChild(first);
    tray->addChild(second);
    flavourListView->pushBackCustomItem(tray);
  }
  flavourListView->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
  flavourListView->setContentSize({w, static_cast<float>(0.69 * h)});
  flavourListView->setBackGroundColorType(engine::ui::ScrollView::BackGroundColorType::NONE);
  flavourListView->setPosition(0.0f, static_cast<float>(0.1 * h));
  flavourListView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  addChild(flavourListView, 0);
}

void SelectFlavour::lvTouchOnSelectFlavour(engine::Ref* sender,
                                           engine::ui::Widget::TouchEventType eventType) {
  if (eventType != engine::ui::Widget::TouchEventType::ENDED) return;
  Music::playSound("Sounds/play_button.mp3");
  // Tag 0 stores flavour 1 and tag 15 stores 16. It is set before the hand-over because the
  // pouring builds its picture names from it.
  SessionManager::getSharedInstance()->flavour = static_cast<engine::Node*>(sender)->getTag() + 1;
  SessionManager::getSharedInstance()->loadAd();
  handOver(Route::FlavourPicked);
}
