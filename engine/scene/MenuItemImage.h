// A menu item whose pictures come from files (found through the file search list). An empty file
// name means no picture of that kind.
#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected);
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const Callback& callback);
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, const Callback& callback);
  bool initWithNormalImage(const std::string& normal, const std::string& selected,
                           const std::string& disabled, const Callback& callback);
  std::string getDescription() const override { return "MenuItemImage"; }

 protected:
  ~MenuItemImage() override;
};

}  // namespace engine
