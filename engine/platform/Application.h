// The game's application object derives from this. The back end's loop calls the four hooks:
// when launching has finished, when the app goes to the background, when it comes back, and when
// it asks for the drawing-surface attributes (before the view is made).
#pragma once

namespace engine {

class Application {
 public:
  virtual ~Application();
  // The one application object, or null.
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void initGLContextAttrs() {}

 protected:
  Application();
};

}  // namespace engine
