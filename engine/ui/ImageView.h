// A picture as a widget: a child sprite centred on the image view, whose size is the picture's.
// Touch is off unless enabled; other widgets may be placed on it as children.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& file);
  std::string getDescription() const override { return "ImageView"; }

  // Shows the picture of a file found through the file search list ("" shows none).
  void loadTexture(const std::string& file);
  // Null when no picture was loaded.
  Sprite* getPicture() const { return picture_.get(); }

  void setContentSize(Size size) override;

 protected:
  ~ImageView() override;

 private:
  RefPtr<Sprite> picture_;
};

}  // namespace engine::ui
