// A menu item drawn with pictures: normal, selected (while pressed) and disabled. Each picture is a
// child node of the item; the one the item shows now is visible and the others are hidden. With no
// selected picture the normal one stays while pressed; with no disabled picture a disabled item
// shows the normal one. The item's size is the normal picture's size.
#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
 public:
  // Any picture but the normal one may be null.
  static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                const Callback& callback);
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);
  std::string getDescription() const override { return "MenuItemSprite"; }

  // Each replaces the earlier picture of its kind (removed from the item).
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normalImage_.get(); }
  Node* getSelectedImage() const { return selectedImage_.get(); }
  Node* getDisabledImage() const { return disabledImage_.get(); }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  ~MenuItemSprite() override;

 private:
  void replaceImage(RefPtr<Node>& slot, Node* image);
  void updateImagesVisibility();

  RefPtr<Node> normalImage_;
  RefPtr<Node> selectedImage_;
  RefPtr<Node> disabledImage_;
};

}  // namespace engine
