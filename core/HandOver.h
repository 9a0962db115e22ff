// How one screen hands over to the next: the new screen, created through the screen registry,
// replaces the running one with the transition its route calls for. The engine destroys the old
// screen when the transition ends.
#pragma once

#include <span>

#include "engine/director/TransitionScene.h"

namespace engine {
class Scene;
}

enum class Route {
  MainMenuPlay,
  FlavourPicked,
  GrindingBack,
  GrindingForward,
  ShapeChosen,
  ShapeBack,
  PouringBack,
  PouringNext,
  StickBack,
  StickNext,
  FreezingBack,
  FreezingForward,
  DecorationEat,
  EatingHome,
};

struct RouteTransition {
  engine::TransitionKind kind;
  float duration;  // seconds
};

// One hand-over: from which screen to which (class names, as the registry knows them) and how.
struct RouteRow {
  Route route;
  const char* from;
  const char* to;
  RouteTransition transition;
};

// Every hand-over of the game, one row each.
std::span<const RouteRow> routeTable();
const RouteRow& routeRow(Route route);
RouteTransition transitionFor(Route route);

// Creates the route's target screen and asks the engine to replace the running screen by it.
// A target the registry lacks is logged and nothing is replaced.
void handOver(Route route);
// The same with a screen already made; nothing happens for null.
void handOver(Route route, engine::Scene* next);
