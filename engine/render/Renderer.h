// What the scene graph draws through. Nodes describe what they look like in world space (design
// units); the renderer turns that into GPU work. The GL ES 2 implementation batches consecutive
// quads that share texture, shader and blending.
#pragma once

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Starts a frame over the whole design area.
  virtual void beginFrame() = 0;
  // Ends the frame: flushes every batch.
  virtual void endFrame() = 0;
};

}  // namespace engine
