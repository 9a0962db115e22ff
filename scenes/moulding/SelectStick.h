// The stick choice: twenty-eight sticks on fourteen trays in a list that scrolls sideways over
// the whole screen. A tapped stick grows, throws stars in the middle of the screen, goes into the
// session record and brings out the next button, which leads to the fridge.
#pragma once

#include <string>

#include "core/Screen.h"
#include "engine/ui/Widget.h"

namespace engine {
class MenuItemImage;
class ParticleSystem;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

class SelectStick : public SceneScreen {
 public:
  static constexpr int kSticks = 28;
  static constexpr float kTrayMargin = 20;

  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "SelectStick"; }

  void _setScreen();
  // Only a touch released on the stick picks it; one the list took over for scrolling is
  // cancelled and picks nothing.
  void lvTouchOnSelectStick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void lvTouchOnBackBtn(engine::Ref* sender);
  void lvTouchOnNextBtn(engine::Ref* sender);

  engine::MenuItemImage* backItem = nullptr;
  engine::MenuItemImage* nextItem = nullptr;
  engine::ui::Button* selectedStick = nullptr;
  engine::ui::ListView* stickList = nullptr;
  engine::ParticleSystem* starBurst = nullptr;

 protected:
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
};
