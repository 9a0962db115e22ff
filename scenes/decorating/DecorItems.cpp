/*
 * Builds the item bar from the category flags in SessionManager and writes the pick back to the
 * same object. On entering, the bar chooses the look for the category and makes one button per
 * item, tagged with its number. A touch lifted on a button leads through widgetToucEndAction to
 * helperTypeButton, which stores that number and removes the bar. firstPictures needs no bar and
 * only loads textures by the same naming rule.
 */
#include "scenes/decorating/DecorItems.h"

#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "scenes/decorating/Layout.h"

namespace {

struct CategoryLook {
  const char* prefix;
  float scale;
  float margin;
};

constexpr CategoryLook kLetters{"DS_alfa", 1.0f, 15};
// Drawn at half size; the negative margin pulls neighbouring items together.
constexpr CategoryLook kFunnies{"DS_funny", 0.5f, -50};
constexpr CategoryLook kSweets{"DS_sweet", 1.0f, 15};
constexpr const char* kBarPicture = "DS_items_bar.png";

// Letters before funny items before sweets, when more than one flag is set.
CategoryLook lookFor(const SessionManager& session) {
  if (session.letterBarActive) return kLetters;
  if (session.funnyBarActive) return kFunnies;
  return kSweets;
}

// Items are numbered from 1 without padding: letter 7 is DS_alfa7.png.
std::string itemPicture(const CategoryLook& look, int n) {
  return look.prefix + std::to_string(n) + ".png";
}

}  // namespace

DecorItems* DecorItems::create() { return engine::createNode<DecorItems>(); }

std::vector<engine::RefPtr<engine::Texture2D>> DecorItems::firstPictures() {
  engine::TextureCache& cache = *engine::Director::getInstance().getTextureCache();
  std::vector<engine::RefPtr<engine::Texture2D>> pictures;
  engine::Texture2D* bar = cache.addImage(kBarPicture);
  if (!bar) return pictures;
  pictures.emplace_back(bar);
  for (const CategoryLook& look : {kLetters, kFunnies, kSweets}) {
    // The list starts at the bar's left edge; the items that reach into it show first.
    float reach = 0;
    // Loads items until their scaled widths and margins cover the bar. With a bar 600 wide and
    // letters 100 wide, each adds 115: five reach 575, so a sixth is loaded and the loop ends at
    // 690.
    for (int n = 1; n <= kItems && reach < bar->getContentSize().width; ++n) {
      engine::Texture2D* item = cache.addImage(itemPicture(look, n));
      // A picture that fails to load ends this category only; the next one is still tried.
      if (!item) break;
      pictures.emplace_back(item);
      reach += item->getContentSize().width * look.scale + look.margin;
    }
  }
  return pictures;
}

bool DecorItems::init() { return initScreen(); }

void DecorItems::onEnter() {
  LayerScreen::onEnter();
  removeChildByTag(kBarPictureTag);
  loadItemsScroll();
}

void DecorItems::loadItemsScroll() {
  Music::playSound("Sounds/menuMove.wav");
  // Repeated here so that a direct call also replaces the old bar; its list goes with it, being a
  // child of the picture.
  removeChildByTag(kBarPictureTag);
  itemsBar = engine::Sprite::create(kBarPicture);
  itemsBar->setPosition(0.5f * visibleSize.width, fractionOf(0.82, visibleSize.height));
  addChild(itemsBar, 0, kBarPictureTag);

  itemsList = engine::ui::ListView::create();
  CategoryLook look = lookFor(*SessionManager::getSharedInstance());
  auto callback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    widgetToucEndAction(sender, type);
  };
  for (int n = 1; n <= kItems; ++n) {
    std::string picture = itemPicture(look, n);
    engine::ui::Button* item = engine::ui::Button::create();
    // The tag carries the item number to the touch callback.
    item->setTag(n);
    item->setTouchEnabled(true);
    item->loadTextures(picture, picture, "");
    item->addTouchEventListener(callback);
    item->setScale(look.scale);
    itemsList->setItemsMargin(look.margin);
    itemsList->pushBackCustomItem(item);
  }
  itemsList->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
  // The list becomes a child of the bar's picture, so its size and position are in that picture's
  // coordinates and it moves with it.
  itemsList->setContentSize(itemsBar->getContentSize());
  itemsList->setPosition(0, 0);
  itemsList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  itemsBar->addChild(itemsList);
}

void DecorItems::widgetToucEndAction(engine::Ref* sender,
                                     engine::ui::Widget::TouchEventType eventType) {
  // The other phases, including the start of a touch, only write this log line.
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
  // Tests the flags in the same order as lookFor, so with several set the number is stored for the
  // category whose pictures are shown. With none set, nothing is stored and the bar stays.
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
  // May free this object, so no member may be used afterwards unless the caller holds a reference,
  // as widgetToucEndAction does.
  removeFromParentAndCleanup(true);
}
