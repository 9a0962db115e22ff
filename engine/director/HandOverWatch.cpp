/*
 * Turns the director's Replace and Running events into two flags that frameEnded reads and, once
 * the hand-over is complete, clears.
 */
#include "engine/director/HandOverWatch.h"

#include "engine/director/Director.h"

namespace engine {

HandOverWatch::HandOverWatch() {
  observer_ = Director::getInstance().addSceneObserver([this](const SceneEvent& event) {
    if (event.kind == SceneEvent::Kind::Replace) {
      active_ = true;
      arrived_ = false;
    } else if (active_) {
      arrived_ = true;
    }
  });
}

HandOverWatch::~HandOverWatch() { Director::getInstance().removeSceneObserver(observer_); }

bool HandOverWatch::frameEnded() {
  if (!active_) return false;
  // The closing frame still counts: the flag drops here, but this call returns true.
  if (arrived_ && !Director::getInstance().isInTransition()) active_ = false;
  return true;
}

}  // namespace engine
