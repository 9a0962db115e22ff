#include "app/Screens.h"

#include "core/ScreenRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "scenes/eating/Eating.h"
#include "scenes/mixing/Grinding.h"
#include "scenes/mixing/SelectFlavour.h"
#include "scenes/title/MainMenu.h"

void registerScreens() {
  registerScreen("Eating", &Eating::createScene);
  registerScreen("Grinding", &Grinding::createScene);
  registerScreen("MainMenu", &MainMenu::createScene);
  registerScreen("SelectFlavour", &SelectFlavour::createScene);
}

engine::Scene* createTitleScreen() {
  if (engine::Scene* title = createScreenByName("MainMenu")) return title;
  engine::log("the title screen is not part of this build yet");
  return engine::Scene::create();
}
