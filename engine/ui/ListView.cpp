/*
 * Keeps an ordered list of widgets that are also children of the inner container and places them
 * end to end. Changes to the items, gravity, margin, direction or size run refreshView(), which
 * drops items that left the container, sizes the container to their total length and then
 * positions them. Sizing comes before placing because positions are measured from the container's
 * resulting edges.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView::~ListView() = default;

ListView* ListView::create() { return createNode<ListView>(); }

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Widget* item, size_t index) {
  if (!item || item->getParent()) return;
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Widget>(item));
  getInnerContainer()->addChild(item);
  refreshView();
}

void ListView::removeItem(size_t index) {
  if (index >= items_.size()) return;
  // This reference keeps the item alive between leaving the list and leaving the container.
  RefPtr<Widget> item = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  getInnerContainer()->removeChild(item.get(), true);
  refreshView();
}

void ListView::removeAllItems() {
  std::vector<RefPtr<Widget>> items;
  // The list is already empty while the children are being removed.
  items.swap(items_);
  for (auto& item : items) getInnerContainer()->removeChild(item.get(), true);
  refreshView();
}

Widget* ListView::getItem(size_t index) const {
  return index < items_.size() ? items_[index].get() : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
  std::vector<Widget*> out;
  for (const auto& item : items_) out.push_back(item.get());
  return out;
}

void ListView::setGravity(Gravity gravity) {
  gravity_ = gravity;
  refreshView();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  refreshView();
}

void ListView::setDirection(Direction direction) {
  ScrollView::setDirection(direction);
  refreshView();
  jumpToStart();
}

void ListView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  refreshView();
}

void ListView::onEnter() {
  ScrollView::onEnter();
  refreshView();
}

void ListView::refreshView() {
  Widget* inner = getInnerContainer();
  // The container is null until ScrollView::init() has created it.
  if (!inner) return;
  // An item taken out of the container by other means is no longer the list's.
  std::erase_if(items_, [inner](const RefPtr<Widget>& item) { return item->getParent() != inner; });

  bool vertical = getDirection() == Direction::VERTICAL;
  float length = 0;
  for (const auto& item : items_) {
    Rect box = item->getBoundingBox();
    length += vertical ? box.size.height : box.size.width;
  }
  // Margins count only between items: three items of 50 with a margin of 10 give 170.
  if (items_.size() > 1) length += margin_ * static_cast<float>(items_.size() - 1);
  Size view = getContentSize();
  setInnerContainerSize(vertical ? Size{view.width, length} : Size{length, view.height});
  // Read back because the container never gets smaller than the view, so it may exceed the length
  // just computed.
  Size area = getInnerContainerSize();

  // With y pointing up, a vertical list starts at the upper edge: in an area 200 high, items of 50
  // with margin 10 get bottom edges at 150 and 90.
  float cursor = vertical ? area.height : 0;
  for (const auto& item : items_) {
    Rect box = item->getBoundingBox();
    // Where the item's position sits relative to its box's bottom-left corner.
    Vec2 lift = item->getPosition() - box.origin;
    float w = box.size.width;
    float h = box.size.height;
    Vec2 corner;
    if (vertical) {
      cursor -= h;
      float x = 0;
      if (gravity_ == Gravity::RIGHT) x = area.width - w;
      if (gravity_ == Gravity::CENTER_HORIZONTAL) x = (area.width - w) / 2;
      corner = {x, cursor};
      cursor -= margin_;
    } else {
      float y = area.height - h;
      if (gravity_ == Gravity::BOTTOM) y = 0;
      if (gravity_ == Gravity::CENTER_VERTICAL) y = (area.height - h) / 2;
      corner = {cursor, y};
      cursor += w + margin_;
    }
    // Adding the lift back lets items with different anchors line up by their boxes.
    item->setPosition(corner + lift);
  }
}

}  // namespace engine::ui
