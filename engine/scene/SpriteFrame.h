// A rectangle of a picture, in the picture's pixels, that a sprite can show.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // Null when the picture is missing.
  static SpriteFrame* create(const std::string& file, const Rect& rect);
  // The whole picture.
  static SpriteFrame* create(const std::string& file);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }

 private:
  SpriteFrame() = default;
  ~SpriteFrame() override;

  RefPtr<Texture2D> texture_;
  Rect rect_;
};

}  // namespace engine
