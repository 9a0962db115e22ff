// The flavour choice: sixteen flavour buttons on eight trays in a list that scrolls up and down.
// A tapped flavour goes into the session record and the jug filling slides in.
#pragma once

#include <string>

#include "core/Screen.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class SelectFlavour : public SceneScreen {
 public:
  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "SelectFlavour"; }

  void _setScreen();
  // Only a touch released on the button picks its flavour; one taken over by a scroll is
  // cancelled and picks nothing.
  void lvTouchOnSelectFlavour(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);

  engine::ui::ListView* flavourListView = nullptr;

 protected:
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
};
