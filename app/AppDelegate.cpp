/*
 * Takes the application through launch: ad networks first, then view, search path and scale, and
 * last the screens and the first scene. The first screen's factory lives in a function-local
 * static, so it can be set before any AppDelegate exists.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "ads/AdMob.h"
#include "ads/Chartboost.h"
#include "ads/Review.h"
#include "ads/UnityAds.h"
#include "app/Screens.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kViewName = "Lolly Lab";

AppDelegate::SceneFactory& firstScreen() {
  static AppDelegate::SceneFactory factory;
  return factory;
}

}  // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::setFirstScreen(SceneFactory factory) { firstScreen() = std::move(factory); }

// The desktop platform calls this before launch, since the attributes must be known when the
// window and its context are made.
void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  ads::UnityAds::init();
  ads::Review::init();
  ads::Chartboost::init();
  ads::AdMob::init();

  engine::Director& director = engine::Director::getInstance();
  engine::GLView* view = director.getOpenGLView();
  if (!view) {
    view = engine::GLView::createDefault(kViewName);
    director.setOpenGLView(view);
  }

  engine::FileUtils::getInstance().setSearchPaths({"Gfx"});

  float heightRatio = resourceSize.height / designSize.height;
  float widthRatio = resourceSize.width / designSize.width;
  // The smaller ratio wins; with both sizes at 621 by 1104 each ratio is 1, and so is the factor.
  director.setContentScaleFactor(heightRatio > widthRatio ? widthRatio : heightRatio);

  // On the desktop, setting the design size is what opens a window that was created without a
  // size.
  if (view)
    view->setDesignResolutionSize(designSize.width, designSize.height,
                                  engine::ResolutionPolicy::EXACT_FIT);
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0f / 60);

  registerScreens();
  // Screens must be registered by now, because createTitleScreen finds its scene by name.
  director.runWithScene(firstScreen() ? firstScreen()() : createTitleScreen());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance().startAnimation();
}
