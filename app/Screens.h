// Every screen the game has, by class name, for the first screen at launch and for tools that
// start the game at a given screen.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// A new scene of the named screen, or null for a name the game does not have.
engine::Scene* createScreenByName(const std::string& name);
std::vector<std::string> screenNames();
// The screen a launch runs first.
engine::Scene* createTitleScreen();
