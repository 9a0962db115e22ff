// The item bar: a strip near the top of the decorating screen listing the 36 decorations of the
// chosen category as buttons in a list that scrolls sideways. Touching one makes it the
// decoration that later taps on the candy stick on, and closes the bar. It is built when it
// enters the screen, from the category flag the screen set just before.
#pragma once

#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ListView;
}

class DecorItems : public LayerScreen {
 public:
  static constexpr int kItems = 36;
  static constexpr int kBarPictureTag = 60;

  static DecorItems* create();
  // The bar's picture and those of the items each category's bar shows as it opens, made now so
  // that they decode ahead: held while the screen lasts, opening a bar waits for no decoding.
  static std::vector<engine::RefPtr<engine::Texture2D>> firstPictures();

  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "DecorItems"; }

  void loadItemsScroll();
  // Only a touch lifted on the item picks it; one taken over by a scroll picks nothing.
  void widgetToucEndAction(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
  // Stores the item for the category shown and takes the bar off the screen.
  void helperTypeButton(int itemNumber);

  engine::Sprite* itemsBar = nullptr;
  engine::ui::ListView* itemsList = nullptr;
};
