// What every screen shares: the visible size read at set-up, the one swallowing touch listener
// bound to the screen's four touch handlers, the hint hand and the heartbeat pulse. A screen is a
// layer run inside a plain scene, or a scene itself.
#pragma once

#include <new>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

template <class Base>
class Screen : public Base {
 public:
  engine::Size visibleSize;

  // Shows the hint hand bobbing at the point (fractions of the visible size); it stays until the
  // screen removes it or goes.
  void loadArrowatPos(float xFraction, float yFraction);
  // The heartbeat pulse, once: the node ends at scale 1.0.
  void runHeartbeatAnim(engine::Node* node);

 protected:
  // The base type's own set-up, then the visible size; false when the base set-up fails.
  bool initScreen() {
    if (!Base::init()) return false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    return true;
  }
  // Claims touches by returning true; then moved, ended and cancelled follow.
  virtual bool onTouchBegan(engine::Touch*, engine::Event*) { return false; }
  virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
  virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
  virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
  // Installs the screen's listener: swallowing, at the screen's place in the scene graph.
  void handleTouches();

  engine::Sprite* hand = nullptr;
};

// A layer screen inside a new scene. A layer whose set-up fails is destroyed and the scene is
// returned empty.
template <class T>
engine::Scene* createLayerScene() {
  engine::Scene* scene = engine::Scene::create();
  T* layer = new (std::nothrow) T();
  if (!layer) return scene;
  if (!layer->init()) {
    layer->release();
    return scene;
  }
  layer->autorelease();
  scene->addChild(layer, 0);
  return scene;
}

// A scene screen, or null when its set-up fails.
template <class T>
T* createSceneScreen() {
  T* screen = new (std::nothrow) T();
  if (!screen) return nullptr;
  if (!screen->init()) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

using LayerScreen = Screen<engine::Layer>;
using SceneScreen = Screen<engine::Scene>;

extern template class Screen<engine::Layer>;
extern template class Screen<engine::Scene>;
