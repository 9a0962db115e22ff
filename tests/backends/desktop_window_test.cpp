#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/desktop/DesktopPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/backends/XvfbServer.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// A red 100 × 100 square in the middle of the screen that records the touches it gets.
class SquareApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director& director = Director::getInstance();
    GLView* view = GLView::createDefault("Lolly Lab");
    if (!view) return false;
    director.setOpenGLView(view);
    view->setDesignResolutionSize(621, 1104, ResolutionPolicy::EXACT_FIT);
    Scene* scene = Scene::create();
    Sprite* square = Sprite::create("square.png");
    square->setPosition(310, 552);
    scene->addChild(square);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) {
      began.push_back(t->getLocation());
      return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) { moved.push_back(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { ended.push_back(t->getLocation()); };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, square);
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    ++backgrounds;
    Director::getInstance().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    ++foregrounds;
    Director::getInstance().startAnimation();
  }

  std::vector<Vec2> began, moved, ended;
  int backgrounds = 0;
  int foregrounds = 0;
};

// Makes its view and runs a scene, but never says how large its design area is.
class ShapelessApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director& director = Director::getInstance();
    director.setOpenGLView(GLView::createDefault("Lolly Lab"));
    director.runWithScene(Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// SDL and Mesa unload the libraries they open when they shut down, which leaves the leak checker
// with nameless frames for what those libraries keep for the process. Pinning them keeps the
// names, so the known leaks of those libraries can be told apart from ours.
void pinWindowSystemLibraries() {
  for (const char* name :
       {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1",
        "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2", "libXinerama.so.1", "libXss.so.1",
        "libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0", "libdbus-1.so.3",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinWindowSystemLibraries();
    if (!xvfb_.running()) GTEST_SKIP() << "cannot start Xvfb";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(testsupport::writePng(pictures_.file("square.png"), 100, 100, 0xff0000ffu));
  }

  void pushMouse(Uint32 type, Vec2 designPoint) {
    // Design (origin bottom-left) to window coordinates (origin top-left).
    int w = 0, h = 0;
    SDL_GetWindowSize(platform_->view()->window(), &w, &h);
    SDL_Event e{};
    e.type = type;
    float x = designPoint.x / 621 * static_cast<float>(w);
    float y = (1 - designPoint.y / 1104) * static_cast<float>(h);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(x);
      e.motion.y = static_cast<Sint32>(y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
    }
    SDL_PushEvent(&e);
  }

  void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(platform_->view()->window());
    SDL_PushEvent(&e);
  }

  testsupport::XvfbServer xvfb_;
  testsupport::TempFolder pictures_;
  std::unique_ptr<DesktopPlatform> platform_;
};

TEST_F(DesktopWindowTest, OpensAPortraitWindowAndDrawsTheSceneStretchedOverIt) {
  platform_ = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{});
  FileUtils::getInstance().setDataRoot(pictures_.path());
  SquareApp app;
  ASSERT_TRUE(platform_->launch(app));
  Size frame = platform_->view()->getFrameSize();
  EXPECT_GT(frame.height, frame.width);
  EXPECT_NEAR(frame.width / frame.height, 621.0 / 1104.0, 0.01);

  std::vector<uint8_t> pixels;
  platform_->frame(1.0f / 60, &pixels);
  int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  auto pixel = [&](float designX, float designY) {
    int x = static_cast<int>(designX / 621 * static_cast<float>(w));
    int y = static_cast<int>((1 - designY / 1104) * static_cast<float>(h));
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(310, 552), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(270, 590), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(250, 552), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pixel(310, 620), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(platform_->renderer()->getDrawCalls(), 1u);
  EXPECT_EQ(platform_->stats().frames(), 1u);

  // The mouse arrives as touch 0 in design units.
  pushMouse(SDL_MOUSEBUTTONDOWN, {300, 540});
  pushMouse(SDL_MOUSEMOTION, {320, 560});
  pushMouse(SDL_MOUSEBUTTONUP, {330, 570});
  platform_->frame(1.0f / 60);
  ASSERT_EQ(app.began.size(), 1u);
  ASSERT_EQ(app.moved.size(), 1u);
  ASSERT_EQ(app.ended.size(), 1u);
  float unit = 1104 / frame.height + 0.5f;
  EXPECT_NEAR(app.began[0].x, 300, unit);
  EXPECT_NEAR(app.began[0].y, 540, unit);
  EXPECT_NEAR(app.moved[0].x, 320, unit);
  EXPECT_NEAR(app.ended[0].y, 570, unit);

  // Minimising sends the game to the background; nothing advances until it is restored.
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  uint64_t frames = Director::getInstance().getTotalFrames();
  platform_->frame(1.0f / 60);
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(Director::getInstance().getTotalFrames(), frames);
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  platform_->frame(1.0f / 60);
  EXPECT_EQ(app.foregrounds, 1);
  EXPECT_EQ(Director::getInstance().getTotalFrames(), frames + 1);
  platform_.reset();
}

// The window takes its shape from the design area; without one there is nothing to open.
TEST_F(DesktopWindowTest, AnApplicationThatSetsNoDesignSizeGetsNoWindow) {
  std::vector<std::string> lines;
  int sink = addLogSink(
      [&](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
  platform_ = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{});
  ShapelessApp app;
  EXPECT_FALSE(platform_->launch(app));
  EXPECT_FALSE(platform_->view()->isOpen());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "desktop: the application set no design resolution, so the window has no "
                      "size"),
            lines.end());
  platform_.reset();
  removeLogSink(sink);
}

// A size given to the platform wins over the design area's shape.
TEST_F(DesktopWindowTest, AGivenWindowSizeIsKept) {
  DesktopPlatform::Options options;
  options.window.width = 300;
  options.window.height = 300;
  platform_ = std::make_unique<DesktopPlatform>(options);
  FileUtils::getInstance().setDataRoot(pictures_.path());
  SquareApp app;
  ASSERT_TRUE(platform_->launch(app));
  Size frame = platform_->view()->getFrameSize();
  EXPECT_NEAR(frame.width / frame.height, 1.0, 0.01);
  EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(621, 1104));
  platform_.reset();
}

}  // namespace
