// How one screen hands over to the next: the new screen replaces the running one with the
// transition its route calls for. The engine destroys the old screen when the transition ends.
#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {
class Scene;
}

enum class Route {
  MainMenuPlay,     // MainMenu → SelectFlavour
  FlavourPicked,    // SelectFlavour → Grinding
  GrindingBack,     // Grinding → SelectFlavour
  GrindingForward,  // Grinding → SelectShape
  ShapeChosen,      // SelectShape → PouringScene
  ShapeBack,        // SelectShape → SelectFlavour
  PouringBack,      // PouringScene → SelectShape
  PouringNext,      // PouringScene → SelectStick
  StickBack,        // SelectStick → PouringScene
  StickNext,        // SelectStick → FreezingScreen
  FreezingBack,     // FreezingScreen → SelectStick
  FreezingForward,  // FreezingScreen → Decoration
  DecorationEat,    // Decoration → Eating
  EatingHome,       // Eating → MainMenu
};

struct RouteTransition {
  engine::TransitionKind kind;
  float duration;
};

RouteTransition transitionFor(Route route);
// Asks the engine to replace the running screen by `next` with the route's transition.
void handOver(Route route, engine::Scene* next);
