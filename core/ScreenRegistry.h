// Screens by class name. A screen hands over to a screen of another stage through it, so the
// stages do not depend on one another; the application fills it before the first screen runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

// Adds or replaces the factory of the named screen.
void registerScreen(const std::string& name, SceneFactory factory);
// A new scene of the named screen, or null for a name the game does not have (yet).
engine::Scene* createScreenByName(const std::string& name);
std::vector<std::string> screenNames();
