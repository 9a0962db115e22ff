// A timed hand-over from the running scene to a new one. The new scene enters when the transition
// starts; the old one exits and is destroyed when it ends, on the first frame at which the
// duration has passed, counted from the frame after it starts: its first frame shows the old
// scene alone. No touch reaches either scene meanwhile. Where the hand-over shows the old
// scene as a picture (the cross-fade, the flip's first half), it is the picture of the first
// frame, as a card turned or faded away is still.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine {

class OffscreenCache;

enum class TransitionKind {
  SlideInFromLeft,  // the new scene slides in from the left, pushing the old one out
  SlideInFromRight,
  MoveInFromLeft,  // the new scene moves in from the left over the old one
  MoveInFromRight,
  CrossFade,
  FlipAngularRightOver,
};

class TransitionScene : public Scene {
 public:
  static TransitionScene* create(TransitionKind kind, float duration, Scene* incoming);

  // "slide-left", "slide-right", "move-left", "move-right", "fade", "flip-angular"
  static const char* kindName(TransitionKind kind);

  TransitionKind getKind() const { return kind_; }
  float getDuration() const { return duration_; }
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  // 0 when it starts, 1 when it ends.
  float getProgress() const;
  bool isFinished() const { return finished_; }
  // Whether the new scene is drawn from the frame after the first; the flip draws it only from
  // half-time.
  bool showsInSceneFromTheStart() const { return kind_ != TransitionKind::FlipAngularRightOver; }
  std::string getDescription() const override { return "TransitionScene"; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  friend class Director;
  TransitionScene() = default;
  ~TransitionScene() override;
  // Called by the director when it starts the transition over the scene it replaces.
  void start(Scene* outgoing);
  void applyProgress();
  // A whole-screen picture of the old scene in snapshot_, sized to the renderer's frame.
  Texture2D* snapshot(Renderer& renderer, const AffineTransform& parentToWorld);
  // At the first frame, drawn with the old scene alone: keeps a picture of it, a copy of the
  // frame where the renderer can make one, else the old scene drawn again into snapshot_.
  void keepOldScreen(Renderer& renderer, const AffineTransform& parentToWorld);
  // The old scene as it stood at the first frame of the hand-over: drawn once, not every frame.
  Texture2D* outPicture(Renderer& renderer, const AffineTransform& parentToWorld);
  // The new scene as it stands, a whole-screen picture drawn again only when its drawing changed.
  Texture2D* inPicture(Renderer& renderer, const AffineTransform& parentToWorld);
  // `picture` over the whole visible area, its colour multiplied by `alpha`.
  void drawWholeScreen(Renderer& renderer, Texture2D* picture, uint8_t alpha,
                       const AffineTransform& parentToWorld);
  void drawCrossFade(Renderer& renderer, const AffineTransform& parentToWorld);
  void drawFlip(Renderer& renderer, const AffineTransform& parentToWorld);

  TransitionKind kind_ = TransitionKind::CrossFade;
  float duration_ = 0;
  double elapsed_ = 0;
  bool finished_ = false;
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  RefPtr<Texture2D> snapshot_;
  RefPtr<Texture2D> frameCopy_;
  std::unique_ptr<OffscreenCache> inCache_;
  bool firstFrame_ = true;
};

}  // namespace engine
