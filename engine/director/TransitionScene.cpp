/*
 * Keeps the clock of a scene hand-over and moves both scenes to match it. start() has to come
 * before onEnter(), which tells the old scene it is leaving, enters the new one and schedules the
 * per-frame update. Each update after the first adds to elapsed_, may set finished_, and has
 * applyProgress() turn the time into positions. Ending only raises a flag here; swapping the
 * scenes is left to whoever reads isFinished().
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/OffscreenCache.h"

namespace engine {
namespace {
// Summed frame times can land a hair short of the duration; without this slack the transition
// would run one frame longer.
constexpr double kTimeEpsilon = 1e-6;
}

TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* incoming) {
  if (!incoming) return nullptr;
  auto* t = new TransitionScene();
  if (!t->init()) {
    // Not yet autoreleased, so the creation reference has to be dropped by hand.
    t->release();
    return nullptr;
  }
  t->kind_ = kind;
  t->duration_ = duration;
  t->in_ = incoming;
  t->autorelease();
  return t;
}

// Defined here because destroying inCache_ needs the full OffscreenCache type, which the header
// only declares.
TransitionScene::~TransitionScene() = default;

const char* TransitionScene::kindName(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::SlideInFromLeft:
      return "slide-left";
    case TransitionKind::SlideInFromRight:
      return "slide-right";
    case TransitionKind::MoveInFromLeft:
      return "move-left";
    case TransitionKind::MoveInFromRight:
      return "move-right";
    case TransitionKind::CrossFade:
      return "fade";
    case TransitionKind::FlipAngularRightOver:
      return "flip-angular";
  }
  return "fade";
}

float TransitionScene::getProgress() const {
  // A zero or negative duration counts as complete at once, which also avoids dividing by zero.
  if (duration_ <= 0) return 1;
  return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::start(Scene* outgoing) { out_ = outgoing; }

void TransitionScene::onEnter() {
  Node::onEnter();
  if (out_) out_->onExitTransitionDidStart();
  in_->onEnter();
  applyProgress();
  scheduler_->scheduleUpdate(
      [this](float dt) {
        if (finished_) return;
        // The clock starts a frame late: the first frame shows the old screen alone while the
        // new one's pictures finish decoding, so none is waited for as it is first drawn.
        if (firstFrame_) {
          firstFrame_ = false;
          if (duration_ > 0) return;
        }
        elapsed_ += dt;
        if (elapsed_ + kTimeEpsilon >= duration_) finished_ = true;
        applyProgress();
      },
      this, 0, false);
}

void TransitionScene::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void TransitionScene::cleanup() {
  Node::cleanup();
  in_.reset();
  out_.reset();
  snapshot_.reset();
  frameCopy_.reset();
  inCache_.reset();
}

void TransitionScene::applyProgress() {
  float t = getProgress();
  // Fast at first, then slowing. At t = 0.5 eased is 0.75, so with w = 800 a slide from the left
  // has the new scene at -200 and the old one at 600.
  float eased = 1 - (1 - t) * (1 - t);
  float w = getContentSize().width;
  Scene* in = in_.get();
  Scene* out = out_.get();
  switch (kind_) {
    case TransitionKind::SlideInFromLeft:
      in->setPosition(-w * (1 - eased), 0);
      if (out) out->setPosition(w * eased, 0);
      break;
    case TransitionKind::SlideInFromRight:
      in->setPosition(w * (1 - eased), 0);
      if (out) out->setPosition(-w * eased, 0);
      break;
    case TransitionKind::MoveInFromLeft:
      in->setPosition(-w * (1 - eased), 0);
      break;
    case TransitionKind::MoveInFromRight:
      in->setPosition(w * (1 - eased), 0);
      break;
    case TransitionKind::CrossFade:
    case TransitionKind::FlipAngularRightOver:
      break;
  }
  // The slack in the end test can finish with progress just under 1, so the new scene is put
  // exactly in place.
  if (finished_) in->setPosition(0, 0);
}

}  // namespace engine
