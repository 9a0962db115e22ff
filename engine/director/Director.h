// The one director: owns the frame loop, the running scene and the engine's shared services
// (scheduler, action manager, touch dispatcher, texture cache).
//
// A frame: apply a pending scene change, advance timers, then actions, finish a transition whose
// time is up, draw, drain the autorelease pool. Scene changes asked for during a frame take effect
// at the start of the next one, at the time they were asked for: the pictures made since the last
// frame began (the new screen's) are uploaded then, before it enters; the pictures only the old
// screen used go when it does. Pictures made at other times upload when first drawn.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TransitionScene;

struct SceneEvent {
  enum class Kind { Replace, Running };
  Kind kind;
  std::string name;        // the screen's class name
  std::string transition;  // Replace only: TransitionScene::kindName, or "" for none
  float duration = 0;      // Replace only
};

class Director {
 public:
  static Director& getInstance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
  TextureCache* getTextureCache() const { return textureCache_.get(); }

  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_.get(); }
  // Only used by the draw pass and to upload a new screen's pictures before it is shown; null in
  // runs that draw nothing.
  void setRenderer(Renderer* renderer);
  Renderer* getRenderer() const { return renderer_; }

  // The view's design resolution (zero without a view).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const { return getVisibleSize(); }
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  float getContentScaleFactor() const { return contentScaleFactor_; }
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

  // The first scene, without a transition.
  void runWithScene(Scene* scene);
  // Replaces the running scene at the start of the next frame; a TransitionScene hands over.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }
  // The screen being brought in by a running transition, or the running scene.
  Scene* getActiveScene() const;
  bool isInTransition() const;

  // Background: nothing advances, nothing is drawn, and the touches in progress are cancelled
  // (their listeners hear it now; a lift the system reports later belongs to no touch).
  // Foreground: everything goes on where it was.
  void stopAnimation();
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // One frame of dt seconds (the back end's clock).
  void mainLoop(float dt);
  double getTotalTime() const { return totalTime_; }
  uint64_t getTotalFrames() const { return totalFrames_; }

  // A touch in design units from the back end. Ignored while a transition runs.
  void handleTouch(TouchPhase phase, int id, Vec2 location);
  // How many fingers are down now, as the back end's touches tell.
  size_t getTouchCount() const { return touches_.size(); }
  // Wall time spent handling touches since the last call, in milliseconds: a back end counts it
  // in the frame that follows, as a device handles its input inside the frame.
  double takeTouchHandlingMs();
  // Sees every touch first (a platform overlay over the game); returning true keeps the touch
  // from the scene.
  using TouchInterceptor = std::function<bool(TouchPhase phase, int id, Vec2 location)>;
  void setTouchInterceptor(TouchInterceptor interceptor) {
    touchInterceptor_ = std::move(interceptor);
  }
  // Drawn over every scene and transition, and on stage for as long as it is set (null: none).
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const { return notificationNode_.get(); }

  // Hears every scene replacement request and every screen that enters the stage.
  int addSceneObserver(std::function<void(const SceneEvent&)> observer);
  void removeSceneObserver(int id);

  // Ends every scene and clears every service, for a fresh start in the same process.
  void reset();

 private:
  Director();
  ~Director();
  void setNextScene();
  void finishTransition();
  // Uploads the pictures made since the last time, so that none is decoded while drawing: at
  // launch all of them, else those decoded by now, a few frames' worth at a time (the rest at
  // the next frames, or as they are first drawn).
  void uploadNewPictures(bool waitForDecoding);
  // About two full-screen pictures, 3-4 ms of uploading for the software rasteriser.
  static constexpr size_t kUploadTexelsPerFrame = 2 * 1024 * 1024;
  void notify(const SceneEvent& event);
  void deliverTouch(TouchPhase phase, int id, Vec2 location);
  void drawScene();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<TextureCache> textureCache_;
  RefPtr<GLView> view_;
  Renderer* renderer_ = nullptr;

  RefPtr<Scene> runningScene_;
  RefPtr<Node> notificationNode_;
  TouchInterceptor touchInterceptor_;
  RefPtr<Scene> nextScene_;
  std::map<int, RefPtr<Touch>> touches_;
  std::map<int, std::function<void(const SceneEvent&)>> observers_;
  int nextObserverId_ = 1;

  float contentScaleFactor_ = 1;
  float animationInterval_ = 1.0f / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  double totalTime_ = 0;
  uint64_t totalFrames_ = 0;
  double touchHandlingMs_ = 0;
};

}  // namespace engine
