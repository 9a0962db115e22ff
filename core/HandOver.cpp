#include "core/HandOver.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

RouteTransition transitionFor(Route route) {
  using K = engine::TransitionKind;
  switch (route) {
    case Route::MainMenuPlay:
      return {K::FlipAngularRightOver, 0.5f};
    case Route::FlavourPicked:
      return {K::SlideInFromRight, 0.5f};
    case Route::GrindingBack:
      return {K::SlideInFromLeft, 0.5f};
    case Route::GrindingForward:
      return {K::SlideInFromRight, 0.5f};
    case Route::ShapeChosen:
      return {K::SlideInFromRight, 0.5f};
    case Route::ShapeBack:
      return {K::SlideInFromLeft, 0.5f};
    case Route::PouringBack:
      return {K::SlideInFromLeft, 0.5f};
    case Route::PouringNext:
      return {K::CrossFade, 0.5f};
    // Going back from the sticks is five times quicker than every other hand-over.
    case Route::StickBack:
      return {K::SlideInFromLeft, 0.1f};
    case Route::StickNext:
      return {K::SlideInFromRight, 0.5f};
    case Route::FreezingBack:
      return {K::MoveInFromLeft, 0.5f};
    case Route::FreezingForward:
      return {K::MoveInFromRight, 0.5f};
    case Route::DecorationEat:
      return {K::MoveInFromRight, 0.5f};
    case Route::EatingHome:
      return {K::CrossFade, 0.5f};
  }
  return {K::CrossFade, 0.5f};
}

void handOver(Route route, engine::Scene* next) {
  if (!next) return;
  RouteTransition t = transitionFor(route);
  engine::Director::getInstance().replaceScene(
      engine::TransitionScene::create(t.kind, t.duration, next));
}
