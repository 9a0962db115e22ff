/*
 * Runs the frames and moves scenes on and off the stage. A requested scene waits in nextScene_
 * until mainLoop calls setNextScene, which either swaps it in directly or starts a transition.
 * finishTransition ends that transition when its time is up or when the next change cuts it short.
 * Fingers are tracked by id in touches_, and their touches reach the running scene only between
 * changes. Local RefPtr copies keep a scene alive through its exit callbacks and are dropped
 * before unused textures are cleared.
 */
#include "engine/director/Director.h"

#include <chrono>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::getInstance() {
  static Director director;
  return director;
}

// The action manager is built on the scheduler, so scheduler_ must exist first. Members are
// initialised in the order the header declares them, whatever the order here.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>(*scheduler_)),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {}

// Defaulted here because unique_ptr needs the complete service types to delete them, and the
// header only forward-declares them.
Director::~Director() = default;

void Director::setOpenGLView(GLView* view) { view_ = view; }

void Director::setRenderer(Renderer* renderer) {
  renderer_ = renderer;
  textureCache_->setDecodeAhead(renderer != nullptr);
}

void Director::uploadNewPictures(bool waitForDecoding) {
  if (renderer_) textureCache_->uploadPending(*renderer_, waitForDecoding, kUploadTexelsPerFrame);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size{}; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2{}; }

Scene* Director::getActiveScene() const {
  if (auto* t = dynamic_cast<TransitionScene*>(runningScene_.get())) return t->getInScene();
  return runningScene_.get();
}

bool Director::isInTransition() const {
  return dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
}

void Director::runWithScene(Scene* scene) {
  if (!scene || runningScene_) return;
  uploadNewPictures(true);
  runningScene_ = scene;
  notify({SceneEvent::Kind::Running, scene->getScreenName(), "", 0});
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // With nothing on stage the scene enters inside this call, not at the next frame, and observers
  // hear Running without a Replace before it.
  if (!runningScene_) return runWithScene(scene);
  // A second request before the next frame overwrites the first, although observers have heard
  // about both.
  nextScene_ = scene;
  if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
    notify({SceneEvent::Kind::Replace, t->getInScene()->getScreenName(),
            TransitionScene::kindName(t->getKind()), t->getDuration()});
  } else {
    notify({SceneEvent::Kind::Replace, scene->getScreenName(), "", 0});
  }
}

void Director::setNextScene() {
  RefPtr<Scene> next = nextScene_;
  // Emptied before any callback runs, so a scene requested by one of the callbacks below stays
  // queued for the next frame instead of being wiped.
  nextScene_.reset();
  eventDispatcher_->cancelAllTouches(runningScene_.get());
  // Later moves and lifts of these fingers find no entry and are dropped; a finger has to press
  // again to reach the new scene.
  touches_.clear();

  // A transition still running is cut short: its old scene goes now.
  if (isInTransition()) finishTransition();

  // Read only now: if a transition was just cut short, the running scene is the one it was
  // bringing in, and that is the one to leave.
  RefPtr<Scene> old = runningScene_;
  auto* transition = dynamic_cast<TransitionScene*>(next.get());
  // A flip's new scene shows only from half-time, so its pictures go up in the frames between,
  // not in its first frame, which draws the old scene whole and keeps a picture of it.
  if (!transition || transition->showsInSceneFromTheStart()) uploadNewPictures(false);
  if (transition) {
    // The old scene is still needed while the transition runs, so its exit and cleanup wait for
    // finishTransition.
    transition->start(old.get());
    runningScene_ = next;
    notify({SceneEvent::Kind::Running, transition->getInScene()->getScreenName(), "", 0});
    transition->onEnter();
    return;
  }
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  runningScene_ = next;
  // Gives up this function's hold on the old scene first, so that textures only it used can count
  // as unused in the next step.
  old.reset();
  textureCache_->removeUnusedTextures();
  notify({SceneEvent::Kind::Running, next->getScreenName(), "", 0});
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
  RefPtr<TransitionScene> transition(dynamic_cast<TransitionScene*>(runningScene_.get()));
  if (!transition) return;
  RefPtr<Scene> in(transition->getInScene());
  RefPtr<Scene> out(transition->getOutScene());
  // A transition cut short can leave the new scene part of the way to its place.
  in->setPosition(0, 0);
  if (out) {
    out->onExit();
    out->cleanup();
  }
  transition->onExit();
  transition->cleanup();
  runningScene_ = in;
  out.reset();
  transition.reset();
  textureCache_->removeUnusedTextures();
  in->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  // A new screen's pictures still decoding go up as they are done, during its transition.
  if (nextScene_)
    setNextScene();
  else if (isInTransition() && textureCache_->hasPending())
    uploadNewPictures(false);
  else
    textureCache_->forgetPending();
  ++totalFrames_;
  totalTime_ += dt;
  scheduler_->update(dt);
  actionManager_->update(dt);
  // Checked before drawing, so the frame in which the time runs out already draws the new scene by
  // itself.
  if (auto* t = dynamic_cast<TransitionScene*>(runningScene_.get()); t && t->isFinished())
    finishTransition();
  drawScene();
  AutoreleasePool::current().drain();
}

void Director::drawScene() {
  if (!renderer_ || !runningScene_) return;
  renderer_->setDesignSize(getVisibleSize());
  renderer_->beginFrame();
  runningScene_->visit(*renderer_, AffineTransform::identity());
  if (notificationNode_) notificationNode_->visit(*renderer_, AffineTransform::identity());
  renderer_->endFrame();
}

void Director::setNotificationNode(Node* node) {
  if (notificationNode_ == node) return;
  if (notificationNode_) {
    RefPtr<Node> old = notificationNode_;
    // Cleared before the callbacks, so code run by onExit already finds no notification node set.
    notificationNode_.reset();
    old->onExit();
    old->cleanup();
  }
  notificationNode_ = node;
  if (node) {
    node->onEnter();
    node->onEnterTransitionDidFinish();
  }
}

void Director::stopAnimation() {
  if (!animating_) return;
  // No finger stays on an app that has left the screen, whatever order the system tells it in.
  eventDispatcher_->cancelAllTouches(runningScene_.get());
  touches_.clear();
  animating_ = false;
}

void Director::handleTouch(TouchPhase phase, int id, Vec2 location) {
  auto start = std::chrono::steady_clock::now();
  deliverTouch(phase, id, location);
  touchHandlingMs_ +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Director::takeTouchHandlingMs() { return std::exchange(touchHandlingMs_, 0.0); }

void Director::deliverTouch(TouchPhase phase, int id, Vec2 location) {
  if (touchInterceptor_ && touchInterceptor_(phase, id, location)) return;
  if (!runningScene_ || isInTransition() || nextScene_ || !animating_) return;
  RefPtr<Touch> touch;
  if (phase == TouchPhase::Began) {
    if (touches_.count(id)) return;
    touch = new Touch(id, location);
    // The RefPtr holds its own reference, so the one that came with new is given back; without
    // this the touch would leak.
    touch->release();
    touches_[id] = touch;
  } else {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    touch = it->second;
    touch->moveTo(location);
    // The entry goes before the dispatch, so a listener that asks getTouchCount() on a lift no
    // longer counts this finger. The local RefPtr keeps the touch alive until the dispatch is
    // over.
    if (phase != TouchPhase::Moved) touches_.erase(it);
  }
  eventDispatcher_->dispatchTouch(phase, touch.get(), runningScene_.get());
}

int Director::addSceneObserver(std::function<void(const SceneEvent&)> observer) {
  int id = nextObserverId_++;
  observers_[id] = std::move(observer);
  return id;
}

void Director::removeSceneObserver(int id) { observers_.erase(id); }

void Director::notify(const SceneEvent& event) {
  // Iterating over a copy lets an observer add or remove observers while it is being called. One
  // removed during the round may still hear this event.
  auto copy = observers_;
  for (auto& [id, observer] : copy) observer(event);
}

void Director::reset() {
  setNotificationNode(nullptr);
  touchInterceptor_ = nullptr;
  nextScene_.reset();
  touches_.clear();
  if (runningScene_) {
    RefPtr<Scene> scene = runningScene_;
    // Observers and services are still in place while the scene exits, because its callbacks may
    // use them; they are cleared further down.
    runningScene_.reset();
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
  }
  AutoreleasePool::current().drain();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  eventDispatcher_->removeAllEventListeners();
  textureCache_->removeAllTextures();
  // nextObserverId_ is not set back, so an id from before the reset cannot remove an observer
  // added after it.
  observers_.clear();
  view_.reset();
  setRenderer(nullptr);
  contentScaleFactor_ = 1;
  animationInterval_ = 1.0f / 60;
  displayStats_ = false;
  animating_ = true;
  totalTime_ = 0;
  totalFrames_ = 0;
  touchHandlingMs_ = 0;
}

}  // namespace engine
