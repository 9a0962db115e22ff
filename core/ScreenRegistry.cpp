/*
 * Maps screen names to factories; registering a name again replaces its factory.
 */
#include "core/ScreenRegistry.h"

#include <map>

namespace {
// Built on the first call, so it is ready however early a screen registers.
std::map<std::string, SceneFactory>& screens() {
  static std::map<std::string, SceneFactory> all;
  return all;
}
}  // namespace

void registerScreen(const std::string& name, SceneFactory factory) {
  screens()[name] = std::move(factory);
}

engine::Scene* createScreenByName(const std::string& name) {
  auto it = screens().find(name);
  // An empty factory counts as missing, since calling it would throw.
  return it == screens().end() || !it->second ? nullptr : it->second();
}

std::vector<std::string> screenNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : screens()) names.push_back(name);
  return names;
}
