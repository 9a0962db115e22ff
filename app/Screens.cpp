/*
 * Fills the screen registry with one scene factory per screen and builds the title scene by
 * looking it up there, so registerScreens has to run before createTitleScreen.
 */
#include "app/Screens.h"

#include "core/ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "scenes/decorating/Decoration.h"
#include "scenes/eating/Eating.h"
#include "scenes/freezing/FreezingScreen.h"
#include "scenes/mixing/Grinding.h"
#include "scenes/mixing/SelectFlavour.h"
#include "scenes/moulding/PouringScene.h"
#include "scenes/moulding/SelectShape.h"
#include "scenes/moulding/SelectStick.h"
#include "scenes/title/MainMenu.h"

// The strings are the lookup keys, so renaming one means changing every place that asks for that
// screen by name.
void registerScreens() {
  registerScreen("Decoration", &Decoration::createScene);
  registerScreen("Eating", &Eating::createScene);
  registerScreen("FreezingScreen", &FreezingScreen::createScene);
  registerScreen("Grinding", &Grinding::createScene);
  registerScreen("MainMenu", &MainMenu::createScene);
  registerScreen("PouringScene", &PouringScene::createScene);
  registerScreen("SelectFlavour", &SelectFlavour::createScene);
  registerScreen("SelectShape", &SelectShape::createScene);
  registerScreen("SelectStick", &SelectStick::createScene);
}

engine::Scene* createTitleScreen() {
  // If the lookup gives null, an empty scene is returned instead, so the director still has
  // something to run.
  if (engine::Scene* title = createScreenByName("MainMenu")) return title;
  engine::log("the title screen is not part of this build yet");
  return engine::Scene::create();
}
