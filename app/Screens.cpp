#include "app/Screens.h"

#include <functional>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "scenes/mixing/Grinding.h"
#include "scenes/mixing/SelectFlavour.h"
#include "scenes/title/MainMenu.h"

namespace {

using Factory = std::function<engine::Scene*()>;

const std::map<std::string, Factory>& screens() {
  static const std::map<std::string, Factory> all = {
      {"Grinding", &Grinding::createScene},
      {"MainMenu", &MainMenu::createScene},
      {"SelectFlavour", &SelectFlavour::createScene},
  };
  return all;
}

}  // namespace

engine::Scene* createScreenByName(const std::string& name) {
  auto it = screens().find(name);
  return it == screens().end() ? nullptr : it->second();
}

std::vector<std::string> screenNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : screens()) names.push_back(name);
  return names;
}

engine::Scene* createTitleScreen() {
  if (engine::Scene* title = createScreenByName("MainMenu")) return title;
  engine::log("the title screen is not part of this build yet");
  return engine::Scene::create();
}
