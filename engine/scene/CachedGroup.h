// A node whose children are drawn, in its own coordinates, into one offscreen picture, and that
// picture in their place, moved, turned and scaled with the node. The picture is drawn again only
// when what the children draw changes. A pile of see-through layers that keep still relative to
// each other (fog behind the glass of a shaking door) then costs the rasteriser one layer a frame
// instead of one for each layer.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/OffscreenCache.h"

namespace engine {

class CachedGroup : public Node {
 public:
  static CachedGroup* create();

  std::string getDescription() const override { return "CachedGroup"; }
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ~CachedGroup() override = default;

 private:
  OffscreenCache picture_{"cached group"};
};

}  // namespace engine
