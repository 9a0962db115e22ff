// One decoration stuck on the candy: a screen-sized layer at the origin holding the decoration's
// picture, so its coordinates are the screen's. A finger that lands on the picture drags it (its
// centre follows the finger) and makes it the selected decoration; while the candy is being eaten
// it takes no touches.
#pragma once

#include <string>

#include "core/Screen.h"

class MakerItem : public LayerScreen {
 public:
  static MakerItem* create();

  bool init() override;
  std::string getDescription() const override { return "MakerItem"; }

  // Shows the picture centred at the point and makes it the selected decoration.
  void loadSprite(const std::string& fileName, engine::Vec2 position);

  engine::Sprite* itemSprite = nullptr;
  bool isDragging = false;

 protected:
  ~MakerItem() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
};
