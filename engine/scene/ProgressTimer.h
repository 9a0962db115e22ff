// A bar progress indicator over a sprite: shows the part of the sprite's picture that the
// percentage uncovers. The bar grows from the midpoint (normalised, (0,0) bottom-left of the
// picture) along the axes whose change rate is 1; an axis with rate 0 always shows whole. So
// midpoint (0,0) with rate (0,1) fills upward from the bottom, midpoint (1,0) with rate (1,0)
// fills leftward from the right edge.
//
// The sprite is drawn by the progress timer, not as its child: its content and the timer's
// content are the same space.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  // Null when `sprite` is null.
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);
  std::string getDescription() const override { return "ProgressTimer"; }
  std::string getPictureFile() const override;

  Sprite* getSprite() const { return sprite_.get(); }
  void setSprite(Sprite* sprite);

  // 0..100; values outside are held at the ends.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return barChangeRate_; }

  // --- for the renderer ----------------------------------------------------------------------
  // The shown part in the content space (origin bottom-left).
  Rect getVisibleRect() const;
  // The same part in the picture's pixels (origin top-left, as a sprite's texture rect), with
  // the sprite's flips applied: it is drawn over getVisibleRect() the way the sprite draws its
  // whole texture rect over its content.
  Rect getVisibleTextureRect() const;

  void setColor(Color3B color) override;
  void setOpacity(uint8_t opacity) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  ProgressTimer();

 protected:
  ~ProgressTimer() override;

 private:
  // The shown part as fractions of the content: min and max corners.
  void visibleFractions(Vec2& min, Vec2& max) const;

  RefPtr<Sprite> sprite_;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
