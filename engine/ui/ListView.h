// A scroll view whose inner container lines up widgets (items) one after the other: a vertical
// list from the top down, a horizontal one from the left, with the item margin between them. Across
// the list the gravity places each item: LEFT, RIGHT or CENTER_HORIZONTAL in a vertical list, TOP,
// BOTTOM or CENTER_VERTICAL in a horizontal one; a gravity of the other direction leaves items at
// the left (vertical) or top (horizontal) edge. An item's size is its bounding box, so its scale
// counts. Items are laid out again whenever the list changes; call refreshView() after changing
// an item's own size or scale.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

  static ListView* create();
  std::string getDescription() const override { return "ListView"; }

  // An item that already has a parent is refused.
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, size_t index);
  void removeItem(size_t index);
  void removeAllItems();
  // Null past the end.
  Widget* getItem(size_t index) const;
  std::vector<Widget*> getItems() const;
  size_t getItemCount() const { return items_.size(); }

  // CENTER_VERTICAL by default.
  void setGravity(Gravity gravity);
  Gravity getGravity() const { return gravity_; }
  // Design units between neighbouring items; negative margins overlap them.
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }

  void setDirection(Direction direction) override;
  void setContentSize(Size size) override;
  // Lays the items out again, keeping the distance scrolled from the start.
  void refreshView();

  void onEnter() override;

 protected:
  ~ListView() override;

 private:
  std::vector<RefPtr<Widget>> items_;
  Gravity gravity_ = Gravity::CENTER_VERTICAL;
  float margin_ = 0;
};

}  // namespace engine::ui
