/*
 * Turns up to three picture files into sprites and passes them to the sprite-based initialiser,
 * which does the rest. The shorter create() forms fill in an empty disabled name, or an empty
 * callback too, and end in the longest one.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

Sprite* pictureOrNull(const std::string& file) {
  return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage::~MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
  return create(normal, selected, std::string(), Callback{});
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
  return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
  auto* item = new MenuItemImage();
  if (!item->initWithNormalImage(normal, selected, disabled, callback)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const Callback& callback) {
  // An empty name arrives as a null picture. Without a normal picture the item gets a default
  // Size{}, whatever the size of the others.
  return initWithNormalSprite(pictureOrNull(normal), pictureOrNull(selected),
                              pictureOrNull(disabled), callback);
}

}  // namespace engine
