// A full-screen node at the origin holding menu items as its children. It takes a touch only when
// the touch begins on an enabled, visible item (the topmost one there), so touches beside the items
// reach whatever lies below. The item is selected while the finger is on it; its callback fires
// when the touch ends on it. Opacity cascades to the items.
#pragma once

#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  template <class... More>
  static Menu* create(MenuItem* item, More*... more) {
    return createWithArray({item, more...});
  }
  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);
  std::string getDescription() const override { return "Menu"; }

  // A disabled menu takes no touches at all.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The item under the finger of the touch being followed, or null.
  MenuItem* getSelectedItem() const;

  void onEnter() override;
  void onExit() override;

 protected:
  ~Menu() override;

 private:
  void registerListener();
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  // The topmost enabled, visible item whose bounding box holds the point (in world space).
  MenuItem* itemAt(Vec2 worldPoint) const;
  bool isOnTrackedItem(Vec2 worldPoint) const;
  void stopTracking();

  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<MenuItem> trackedItem_;
  RefPtr<Touch> trackedTouch_;
  bool enabled_ = true;
};

}  // namespace engine
