// How the hand-over looks: slides and moves draw both scenes where applyProgress put them; the
// cross-fade lays a fading picture of the old scene over the new one; the angular flip turns a
// picture of the old scene away about a slightly tilted vertical axis, then turns the new one in.
// The old scene's picture is a copy of the first frame, which shows it alone: drawing it all
// again into a picture of its own would make that frame cost two. The new scene's picture is
// drawn again only when its drawing changes.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/OffscreenCache.h"

namespace engine {
namespace {

constexpr int kFlipGrid = 16;
constexpr float kFlipTiltDegrees = 15;

}  // namespace

Texture2D* TransitionScene::snapshot(Renderer& renderer, const AffineTransform& parentToWorld) {
  Size frame = renderer.getFramePixelSize();
  int w = static_cast<int>(frame.width);
  int h = static_cast<int>(frame.height);
  if (!snapshot_ || snapshot_->getPixelsWide() != w || snapshot_->getPixelsHigh() != h)
    snapshot_ = Texture2D::createRenderTarget("transition", w, h);
  Size visible = Director::getInstance().getVisibleSize();
  const Color4F clear{0, 0, 0, 0};
  renderer.beginOffscreen(snapshot_.get(), Rect({0, 0}, visible), &clear);
  out_->visit(renderer, parentToWorld);
  renderer.endOffscreen();
  return snapshot_.get();
}

namespace {

bool fitsFrame(const Texture2D* picture, Size frame) {
  return picture && picture->getPixelsWide() == static_cast<int>(frame.width) &&
         picture->getPixelsHigh() == static_cast<int>(frame.height);
}

}  // namespace

void TransitionScene::keepOldScreen(Renderer& renderer, const AffineTransform& parentToWorld) {
  Size frame = renderer.getFramePixelSize();
  if (!fitsFrame(frameCopy_.get(), frame))
    frameCopy_ = Texture2D::createFrameCopy("transition-frame", static_cast<int>(frame.width),
                                            static_cast<int>(frame.height));
  if (renderer.copyFrame(frameCopy_.get())) return;
  frameCopy_ = nullptr;
  snapshot(renderer, parentToWorld);
}

Texture2D* TransitionScene::outPicture(Renderer& renderer, const AffineTransform& parentToWorld) {
  Size frame = renderer.getFramePixelSize();
  if (fitsFrame(frameCopy_.get(), frame) && frameCopy_->hasContent()) return frameCopy_.get();
  if (fitsFrame(snapshot_.get(), frame) && snapshot_->hasContent()) return snapshot_.get();
  // The frame changed size since the first frame, or the GPU lost the picture: the old scene is
  // drawn again as it stands now.
  frameCopy_ = nullptr;
  return snapshot(renderer, parentToWorld);
}

Texture2D* TransitionScene::inPicture(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!inCache_) inCache_ = std::make_unique<OffscreenCache>("transition-in");
  in_->visit(inCache_->record(renderer), parentToWorld);
  Size frame = renderer.getFramePixelSize();
  return inCache_->picture(renderer, Rect({0, 0}, Director::getInstance().getVisibleSize()),
                           static_cast<int>(frame.width), static_cast<int>(frame.height));
}

void TransitionScene::drawCrossFade(Renderer& renderer, const AffineTransform& parentToWorld) {
  float t = getProgress();
  Texture2D* old = out_ && t < 1 ? outPicture(renderer, parentToWorld) : nullptr;
  in_->visit(renderer, parentToWorld);
  if (old)
    drawWholeScreen(renderer, old, static_cast<uint8_t>(std::lround(255 * (1 - t))), parentToWorld);
}

void TransitionScene::drawWholeScreen(Renderer& renderer, Texture2D* picture, uint8_t alpha,
                                      const AffineTransform& parentToWorld) {
  Size s = Director::getInstance().getVisibleSize();
  Color4B c{alpha, alpha, alpha, alpha};
  const AffineTransform& m = parentToWorld;
  Quad quad{{m.apply({0, 0}), {0, 1}, c},
            {m.apply({s.width, 0}), {1, 1}, c},
            {m.apply({0, s.height}), {0, 0}, c},
            {m.apply({s.width, s.height}), {1, 0}, c}};
  renderer.drawQuad(picture, quad);
}

void TransitionScene::drawFlip(Renderer& renderer, const AffineTransform& parentToWorld) {
  float t = getProgress();
  bool firstHalf = t < 0.5f && out_;
  double quarter = std::numbers::pi / 2;
  double angle = firstHalf ? t * 2 * quarter : (t * 2 - 2) * quarter;
  if (!firstHalf && t >= 1) {
    in_->visit(renderer, parentToWorld);
    return;
  }
  Texture2D* picture =
      firstHalf ? outPicture(renderer, parentToWorld) : inPicture(renderer, parentToWorld);

  Size s = Director::getInstance().getVisibleSize();
  double cx = s.width / 2, cy = s.height / 2;
  double tilt = kFlipTiltDegrees * std::numbers::pi / 180;
  double ux = std::sin(tilt), uy = std::cos(tilt);
  double cosA = std::cos(angle), sinA = std::sin(angle);
  double eye = 2.0 * s.height;
  std::vector<Vertex> vertices;
  vertices.reserve((kFlipGrid + 1) * (kFlipGrid + 1));
  for (int row = 0; row <= kFlipGrid; ++row) {
    for (int col = 0; col <= kFlipGrid; ++col) {
      double fx = static_cast<double>(col) / kFlipGrid;
      double fy = static_cast<double>(row) / kFlipGrid;
      double px = fx * s.width - cx, py = fy * s.height - cy;
      // Rodrigues' rotation of (px, py, 0) about the unit axis (ux, uy, 0).
      double along = (ux * px + uy * py) * (1 - cosA);
      double x = px * cosA + ux * along;
      double y = py * cosA + uy * along;
      double z = (ux * py - uy * px) * sinA;
      double perspective = eye / (eye - z);
      Vec2 p{static_cast<float>(cx + x * perspective), static_cast<float>(cy + y * perspective)};
      vertices.push_back({parentToWorld.apply(p),
                          {static_cast<float>(fx), static_cast<float>(1 - fy)},
                          {255, 255, 255, 255}});
    }
  }
  std::vector<uint16_t> indices;
  indices.reserve(kFlipGrid * kFlipGrid * 6);
  for (int row = 0; row < kFlipGrid; ++row) {
    for (int col = 0; col < kFlipGrid; ++col) {
      auto i = static_cast<uint16_t>(row * (kFlipGrid + 1) + col);
      auto up = static_cast<uint16_t>(i + kFlipGrid + 1);
      indices.insert(indices.end(), {i, static_cast<uint16_t>(i + 1), up, up,
                                     static_cast<uint16_t>(i + 1), static_cast<uint16_t>(up + 1)});
    }
  }
  renderer.drawTriangles(picture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (out_ && duration_ > 0 && elapsed_ <= 0) {
    // The first frame: the old screen where it stands (the new one is still wholly off the
    // frame), kept as a picture where the hand-over will need one.
    out_->visit(renderer, parentToWorld);
    if (kind_ == TransitionKind::CrossFade || kind_ == TransitionKind::FlipAngularRightOver)
      keepOldScreen(renderer, parentToWorld);
    return;
  }
  switch (kind_) {
    case TransitionKind::CrossFade:
      drawCrossFade(renderer, parentToWorld);
      return;
    case TransitionKind::FlipAngularRightOver:
      drawFlip(renderer, parentToWorld);
      return;
    default:
      // The outgoing scene is underneath; the incoming one is drawn over it.
      if (out_) out_->visit(renderer, parentToWorld);
      in_->visit(renderer, parentToWorld);
  }
}

}  // namespace engine
