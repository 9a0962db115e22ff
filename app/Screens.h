// Every screen the game has, registered by class name for hand-overs between stages and for
// tools that start the game at a given screen.
#pragma once

namespace engine {
class Scene;
}

void registerScreens();
// The screen a launch runs first.
engine::Scene* createTitleScreen();
