// A picture of what some nodes draw, kept offscreen and drawn again only when their drawing
// changes. Every frame the nodes are visited into record(); picture() then compares that drawing
// with the one the picture shows and draws it again only when they differ (a node moved, a
// picture's pixels changed), when the area or size asked for changed, or when the picture lost
// its content. Drawing that only adds to what the picture shows is drawn over it, not from the
// start. Grid nodes and cached groups keep their children's picture in one.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class DrawRecording;
class Renderer;

class OffscreenCache {
 public:
  // `name` names the picture (it shows in logs and dumps).
  explicit OffscreenCache(std::string name);
  ~OffscreenCache();
  OffscreenCache(const OffscreenCache&) = delete;
  OffscreenCache& operator=(const OffscreenCache&) = delete;

  // Starts this frame's drawing, answered for by `target`: the nodes are visited into it.
  Renderer& record(Renderer& target);
  // The box of what this frame's drawing draws, false when it draws nothing (asked before
  // picture()).
  bool bounds(Rect& box) const;
  // The picture of this frame's drawing, `width` x `height` texels over `area` (in the
  // drawing's coordinates), drawn again through `target` only when needed.
  Texture2D* picture(Renderer& target, const Rect& area, int width, int height);

 private:
  std::string name_;
  RefPtr<Texture2D> picture_;
  // What picture_ shows, and this frame's drawing to compare with it.
  std::unique_ptr<DrawRecording> drawn_;
  std::unique_ptr<DrawRecording> drawing_;
  Rect drawnArea_;
};

}  // namespace engine
