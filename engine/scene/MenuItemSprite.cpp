/*
 * Switches between up to three child nodes according to the enabled and selected flags. The
 * picture setters swap a child through replaceImage() and the state overrides let the base store
 * its flag first; both then call updateImagesVisibility() to choose the picture shown.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
  return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
  auto* item = new MenuItemSprite();
  if (!item->initWithNormalSprite(normal, selected, disabled, callback)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
  if (!initWithCallback(callback)) return false;
  // The order decides who keeps a node passed twice: given as both normal and selected, it becomes
  // the normal picture and the selected slot stays empty.
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
  // This must precede the parent check: a picture set again already has this item as its parent
  // and would otherwise be dropped.
  if (slot == image) return;
  // One node cannot be two pictures at once; the first kind keeps it.
  if (image && image->getParent()) image = nullptr;
  if (slot) removeChild(slot.get(), true);
  slot = image;
  if (image) {
    // With its anchor at the origin, the picture's bottom-left corner meets the item's.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normalImage_, image);
  // The size is read only here, so a later change to the picture's own size does not reach the
  // item.
  setContentSize(normalImage_ ? normalImage_->getContentSize() : Size{});
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selectedImage_, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabledImage_, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normalImage_.get();
  // Disabled outranks selected: a pressed item that is disabled and has no disabled picture shows
  // the normal one, not the selected one.
  if (!enabled_) {
    if (disabledImage_) shown = disabledImage_.get();
  } else if (selected_ && selectedImage_) {
    shown = selectedImage_.get();
  }
  for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (image) image->setVisible(image == shown);
}

}  // namespace engine
