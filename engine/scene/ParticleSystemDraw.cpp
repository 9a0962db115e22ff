#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

void ParticleSystem::draw(Renderer& renderer, const AffineTransform&) {
  if (particles_.empty()) return;
  // Definition files give factors for pictures with straight alpha; ours are premultiplied, so
  // the source's own alpha is already in its colour.
  BlendFunc blend = getBlendFunc();
  if (blend.src == BlendFunc::SRC_ALPHA) blend.src = BlendFunc::ONE;
  std::vector<Quad> quads;
  quads.reserve(particles_.size());
  Vec2 corners[4];
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    getQuadCorners(p, particleToWorld_, corners);
    auto channel = [](float v) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    float a = std::clamp(p.color.a, 0.0f, 1.0f) * static_cast<float>(displayedOpacity_) / 255;
    Color4B c{channel(p.color.r * a), channel(p.color.g * a), channel(p.color.b * a), channel(a)};
    quads.push_back({{corners[0], {0, 1}, c},
                     {corners[1], {1, 1}, c},
                     {corners[2], {0, 0}, c},
                     {corners[3], {1, 0}, c}});
  }
  renderer.drawQuads(texture_.get(), quads.data(), quads.size(), blend);
}

}  // namespace engine
