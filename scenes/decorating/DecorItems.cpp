#include "scenes/decorating/DecorItems.h"

#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "scenes/decorating/Layout.h"

namespace {

struct CategoryLook {
  const char* prefix;
  float scale;
  float margin;
};

// Letters before funny items before sweets, when more than one flag is set.
CategoryLook lookFor(const SessionManager& session) {
  if (session.letterBarActive) return {"DS_alfa", 1.0f, 15};
  if (session.funnyBarActive) return {"DS_funny", 0.5f, -50};
  return {"DS_sweet", 1.0f, 15};
}

}  // namespace

DecorItems* DecorItems::create() { return engine::createNode<DecorItems>(); }

bool DecorItems::init() { return initScreen(); }

void DecorItems::onEnter() {
  LayerScreen::onEnter();
  removeChildByTag(kBarPictureTag);
  loadItemsScroll();
}

void DecorItems::loadItemsScroll() {
  Music::playSound("Sounds/menuMove.wav");
  removeChildByTag(kBarPictureTag);
  itemsBar = engine::Sprite::create("DS_items_bar.png");
  itemsBar->setPosition(0.5f * visibleSize.width, fractionOf(0.82, visibleSize.height));
  addChild(itemsBar, 0, kBarPictureTag);

  itemsList = engine::ui::ListView::create();
  CategoryLook look = lookFor(*SessionManager::getSharedInstance());
  auto callback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    widgetToucEndAction(sender, type);
  };
  for (int n = 1; n <= kItems; ++n) {
    std::string picture = look.prefix + std::to_string(n) + ".png";
    engine::ui::Button* item = engine::ui::Button::create();
    item->setTag(n);
    item->setTouchEnabled(true);
    item->loadTextures(picture, picture, "");
    item->addTouchEventListener(callback);
    item->setScale(look.scale);
    itemsList->setItemsMargin(look.margin);
    itemsList->pushBackCustomItem(item);
  }
  itemsList->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
  itemsList->setContentSize(itemsBar->getContentSize());
  itemsList->setPosition(0, 0);
  itemsList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  itemsBar->addChild(itemsList);
}

void DecorItems::widgetToucEndAction(engine::Ref* sender,
                                     engine::ui::Widget::TouchEventType eventType) {
  if (eventType != engine::ui::Widget::TouchEventType::ENDED) {
    engine::logLine("Going back ...");
    return;
  }
  // Picking takes the bar off the screen, which may be its last reference.
  engine::RefPtr<DecorItems> keep(this);
  helperTypeButton(static_cast<engine::Node*>(sender)->getTag());
  engine::logLine("Going IN ...");
}

void DecorItems::helperTypeButton(int itemNumber) {
  Music::playSound("Sounds/decorItemSelect.wav");
  SessionManager* session = SessionManager::getSharedInstance();
  if (session->letterBarActive) {
    session->letterItem = itemNumber;
    engine::logLine("Entering in helper type button");
  } else if (session->funnyBarActive) {
    session->funnyItem = itemNumber;
  } else if (session->sweetBarActive) {
    session->sweetItem = itemNumber;
  } else {
    return;
  }
  session->itemPicked = true;
  session->itemBarShown = false;
  removeFromParentAndCleanup(true);
}
