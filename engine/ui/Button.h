// A push button with normal, pressed and disabled pictures from files. Each picture is a child
// sprite centred on the button; the one it shows now is visible and the others are hidden: pressed
// while a finger that began on it is over it (normal when there is no pressed picture), disabled
// when it is disabled or not bright (normal when there is no disabled picture). Its size is the
// normal picture's. Touch is enabled from the start. An optional title is drawn over the pictures.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
 public:
  // Empty names mean no picture of that kind.
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;
  std::string getDescription() const override { return "Button"; }

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled);
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);
  // Null when the button has no picture of that kind.
  Sprite* getNormalPicture() const { return normal_.get(); }
  Sprite* getPressedPicture() const { return pressed_.get(); }
  Sprite* getDisabledPicture() const { return disabled_.get(); }
  // The picture shown now.
  Sprite* getShownPicture() const;

  // While pressed, the shown picture grows by the zoom scale (0.1 = 10 %); off by default.
  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return pressedActionEnabled_; }
  void setZoomScale(float scale);
  float getZoomScale() const { return zoomScale_; }

  // The title is created on first use, in "arial.ttf" at size 14, white.
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& file);
  void setTitleFontSize(float size);
  void setTitleColor(Color3B color);
  // Null until a title was set.
  Text* getTitleRenderer() const { return title_.get(); }

  void setContentSize(Size size) override;

 protected:
  ~Button() override;
  void onPressStateChanged() override;

 private:
  void loadPicture(RefPtr<Sprite>& slot, const std::string& file);
  Text* title();
  void centreChildren();

  RefPtr<Sprite> normal_;
  RefPtr<Sprite> pressed_;
  RefPtr<Sprite> disabled_;
  RefPtr<Text> title_;
  bool pressedActionEnabled_ = false;
  float zoomScale_ = 0.1f;
};

}  // namespace engine::ui
