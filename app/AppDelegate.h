// The game's application object: launch sets up the ad plug-ins and the display, then runs the
// first screen. It keeps no state of its own beyond which screen comes first.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// Both the art and the design area are 621 × 1104 design units. Launch tells the engine the
// design size; tools that must size a surface before launch read it from here.
inline constexpr engine::Size resourceSize{621, 1104};
inline constexpr engine::Size designSize{621, 1104};

class AppDelegate : public engine::Application {
 public:
  using SceneFactory = std::function<engine::Scene*()>;

  AppDelegate() = default;
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The screen launch runs first (the title screen unless a tool asks for another).
  static void setFirstScreen(SceneFactory factory);
};
