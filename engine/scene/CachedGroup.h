// A node whose children are drawn, in its own coordinates, into one offscreen picture, and that
// picture in their place, moved, turned and scaled with the node. The picture is drawn again only
// when what the children draw changes. A pile of see-through layers that keep still relative to
// each other (fog behind the glass of a shaking door) then costs the rasteriser one layer a frame
// instead of one for each layer.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawRecording;

class CachedGroup : public Node {
 public:
  static CachedGroup* create();

  std::string getDescription() const override { return "CachedGroup"; }
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ~CachedGroup() override;

 private:
  RefPtr<Texture2D> picture_;
  // What the children drew into picture_, and this frame's drawing to compare with it.
  std::unique_ptr<DrawRecording> drawn_;
  std::unique_ptr<DrawRecording> drawing_;
  Rect drawnArea_;
};

}  // namespace engine
