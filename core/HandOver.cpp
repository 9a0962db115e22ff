/*
 * Keeps every hand-over in one constant table and runs scene changes from it. handOver(route)
 * finds the row, has the screen registry build the target by name and passes the scene to the
 * two-argument overload, which wraps it in a transition for the director. A caller that already
 * holds a scene starts at the overload; the route then supplies only the transition, and the row's
 * target name is not compared with the scene.
 */
#include "core/HandOver.h"

#include <array>

#include "core/ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

using K = engine::TransitionKind;

// Going back from the sticks is five times quicker than every other hand-over.
constexpr std::array<RouteRow, 14> kRoutes{{
    {Route::MainMenuPlay, "MainMenu", "SelectFlavour", {K::FlipAngularRightOver, 0.5f}},
    {Route::FlavourPicked, "SelectFlavour", "Grinding", {K::SlideInFromRight, 0.5f}},
    {Route::GrindingBack, "Grinding", "SelectFlavour", {K::SlideInFromLeft, 0.5f}},
    {Route::GrindingForward, "Grinding", "SelectShape", {K::SlideInFromRight, 0.5f}},
    {Route::ShapeChosen, "SelectShape", "PouringScene", {K::SlideInFromRight, 0.5f}},
    {Route::ShapeBack, "SelectShape", "SelectFlavour", {K::SlideInFromLeft, 0.5f}},
    {Route::PouringBack, "PouringScene", "SelectShape", {K::SlideInFromLeft, 0.5f}},
    {Route::PouringNext, "PouringScene", "SelectStick", {K::CrossFade, 0.5f}},
    {Route::StickBack, "SelectStick", "PouringScene", {K::SlideInFromLeft, 0.1f}},
    {Route::StickNext, "SelectStick", "FreezingScreen", {K::SlideInFromRight, 0.5f}},
    {Route::FreezingBack, "FreezingScreen", "SelectStick", {K::MoveInFromLeft, 0.5f}},
    {Route::FreezingForward, "FreezingScreen", "Decoration", {K::MoveInFromRight, 0.5f}},
    {Route::DecorationEat, "Decoration", "Eating", {K::MoveInFromRight, 0.5f}},
    {Route::EatingHome, "Eating", "MainMenu", {K::CrossFade, 0.5f}},
}};

}  // namespace

std::span<const RouteRow> routeTable() { return kRoutes; }

// Searches by value, so the rows need not follow the order of the enum.
const RouteRow& routeRow(Route route) {
  for (const RouteRow& row : kRoutes)
    if (row.route == route) return row;
  // A new Route needs its own row; without one it gets the first, MainMenuPlay.
  return kRoutes.front();
}

RouteTransition transitionFor(Route route) { return routeRow(route).transition; }

void handOver(Route route) {
  const RouteRow& row = routeRow(route);
  // Null comes from an unregistered name, an empty factory or a factory that returns null, and all
  // three end in the same log line. The running screen is untouched at that point.
  engine::Scene* next = createScreenByName(row.to);
  if (!next) {
    engine::log("%s is not part of this build yet", row.to);
    return;
  }
  handOver(route, next);
}

void handOver(Route route, engine::Scene* next) {
  if (!next) return;
  RouteTransition t = transitionFor(route);
  engine::Director::getInstance().replaceScene(
      engine::TransitionScene::create(t.kind, t.duration, next));
}
