// A node whose children can be warped by grid effects (Waves3D, Lens3D): while its grid is
// active the children are drawn into an offscreen picture of the grid's rectangle and that
// picture through the grid's mesh, over what the children cover only; otherwise the children are
// drawn as usual. The offscreen picture is drawn again only when the children's drawing changes.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/Node.h"
#include "engine/scene/OffscreenCache.h"

namespace engine {

class NodeGrid : public Node {
 public:
  // The grid covers the visible area.
  static NodeGrid* create();
  // The grid covers `rect`, in this node's coordinates.
  static NodeGrid* create(const Rect& rect);

  bool init() override;
  std::string getDescription() const override { return "NodeGrid"; }

  // The mesh grid effects have set up, or null.
  Grid3D* getGrid() const { return grid_.get(); }
  void setGrid(Grid3D* grid) { grid_ = grid; }
  // The area a new grid covers, in this node's coordinates.
  const Rect& getGridRect() const { return gridRect_; }
  void setGridRect(const Rect& rect) { gridRect_ = rect; }
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ~NodeGrid() override;

 private:
  RefPtr<Grid3D> grid_;
  Rect gridRect_;
  // The children's picture, warped through the grid.
  OffscreenCache picture_{"grid"};
};

}  // namespace engine
