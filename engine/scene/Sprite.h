// A picture on stage, or a rectangle of one. Anchored at its centre. It remembers the file of
// the picture it shows. A missing picture gives an empty sprite that draws nothing.
#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  static Sprite* create();
  static Sprite* create(const std::string& file);
  // `rect` in the picture's pixels, origin top-left as in the picture file.
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  std::string getDescription() const override { return "Sprite"; }
  std::string getPictureFile() const override { return fileName_; }

  // Shows another picture, whole; the content size follows it.
  void setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  // The part of the picture shown; the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  void setSpriteFrame(SpriteFrame* frame);
  // A frame of what the sprite shows now.
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // The picture file shown ("" for none).
  const std::string& getFileName() const { return fileName_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ~Sprite() override;

  RefPtr<Texture2D> texture_;
  Rect rect_;
  std::string fileName_;
};

}  // namespace engine
