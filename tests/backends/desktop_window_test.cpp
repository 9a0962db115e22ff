#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The window's whole drawable, letterbox bars and all: RGB, top row first.
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool red(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                              static_cast<size_t>(x)) *
                             4];
    return p[0] > 200 && p[1] < 50 && p[2] < 50;
  }
  bool black(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                              static_cast<size_t>(x)) *
                             4];
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
  }
};

// The player drags the window to another shape: the picture keeps its own, centred between black
// bars, and a click still lands on the design point under the mouse.
TEST_F(DesktopWindowTest, AResizedWindowKeepsThePicturesShapeAndTheTouchesWhereTheMouseIs) {
  platform_ = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{});
  FileUtils::getInstance().setDataRoot(pictures_.path());
  SquareApp app;
  ASSERT_TRUE(platform_->launch(app));
  SDL_Window* window = platform_->view()->window();

  struct Shape {
    const char* what;
    int width, height;
    bool barsBeside;  // false: above and below
  };
  for (Shape shape : {Shape{"landscape", 900, 600, true}, Shape{"wide portrait", 700, 900, true},
                      Shape{"tall and narrow", 380, 1000, false}}) {
    SCOPED_TRACE(shape.what);
    SDL_SetWindowSize(window, shape.width, shape.height);
    Size frame;
    for (int i = 0; i < 200; ++i) {
      platform_->frame(1.0f / 60);
      frame = platform_->view()->getFrameSize();
      if (frame.width == static_cast<float>(shape.width) &&
          frame.height == static_cast<float>(shape.height))
        break;
      SDL_Delay(5);
    }
    ASSERT_EQ(frame, Size(static_cast<float>(shape.width), static_cast<float>(shape.height)));

    Rect area = platform_->view()->getDesignAreaInFrame();
    EXPECT_NEAR(area.size.width / area.size.height, 621.0 / 1104.0, 0.005);
    if (shape.barsBeside) {
      EXPECT_EQ(area.size.height, frame.height);
      EXPECT_NEAR(area.getMidX(), frame.width / 2, 1.0);
    } else {
      EXPECT_EQ(area.size.width, frame.width);
      EXPECT_NEAR(area.getMidY(), frame.height / 2, 1.0);
    }

    // One more frame drawn, read before it is presented.
    Director::getInstance().mainLoop(1.0f / 60);
    WindowPixels shot;
    shot.width = shape.width;
    shot.height = shape.height;
    shot.rgba.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (shot.red(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "the square is drawn";
    float side = 100 * area.size.height / 1104;
    EXPECT_NEAR(right - left + 1, side, 2.0) << "the square stays square";
    EXPECT_NEAR(bottom - top + 1, side, 2.0);
    EXPECT_NEAR((left + right + 1) / 2.0, area.getMinX() + 310 * area.size.width / 621, 2.0);
    EXPECT_NEAR((top + bottom + 1) / 2.0, area.getMaxY() - 552 * area.size.height / 1104, 2.0);
    if (shape.barsBeside) {
      EXPECT_GT(area.getMinX(), 20);
      EXPECT_TRUE(shot.black(2, shot.height / 2)) << "the left bar";
      EXPECT_TRUE(shot.black(shot.width - 3, shot.height / 2)) << "the right bar";
    } else {
      EXPECT_GT(area.getMinY(), 20);
      EXPECT_TRUE(shot.black(shot.width / 2, 2)) << "the top bar";
      EXPECT_TRUE(shot.black(shot.width / 2, shot.height - 3)) << "the bottom bar";
    }

    // The mouse at the window point over a design point reaches the game there.
    size_t before = app.began.size();
    auto pushClick = [&](Vec2 design) {
      SDL_Event e{};
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x =
          static_cast<Sint32>(std::lround(area.getMinX() + design.x / 621 * area.size.width));
      e.button.y =
          static_cast<Sint32>(std::lround(area.getMaxY() - design.y / 1104 * area.size.height));
      e.type = SDL_MOUSEBUTTONDOWN;
      SDL_PushEvent(&e);
      e.type = SDL_MOUSEBUTTONUP;
      SDL_PushEvent(&e);
    };
    float unit = 1104 / area.size.height + 0.5f;
    for (Vec2 point : {Vec2{280, 530}, Vec2{20, 1080}, Vec2{600, 30}}) {
      pushClick(point);
      platform_->frame(1.0f / 60);
      ASSERT_EQ(app.began.size(), ++before);
      EXPECT_NEAR(app.began.back().x, point.x, unit);
      EXPECT_NEAR(app.began.back().y, point.y, unit);
    }
  }
  platform_.reset();
}

// The window opens as large as the work area lets it, title bar and borders included, in the
// design area's shape; a size asked for is only ever made smaller.
TEST(DesktopWindowSize, TheLargestWindowOfTheGamesShapeThatFitsTheWorkArea) {
  using WS = DesktopView::WindowSize;
  struct Case {
    WS wanted, screen, frame;
    bool grow;
    WS expected;
  };
  const Case cases[] = {
      {{621, 1104}, {1920, 1050}, {0, 30}, true, {573, 1020}},  // a 1080p screen with a panel
      {{621, 1104}, {2560, 1400}, {2, 32}, true, {769, 1368}},  // larger: grows past the art
      {{621, 1104}, {1366, 728}, {0, 28}, true, {393, 700}},    // a small laptop
      {{621, 1104}, {1280, 1024}, {0, 0}, true, {576, 1024}},   // Xvfb, no window manager
      {{300, 300}, {1920, 1050}, {0, 30}, false, {300, 300}},   // a given size that fits
      {{300, 300}, {200, 250}, {0, 0}, false, {200, 200}},      // and one that does not
  };
  for (const Case& c : cases) {
    WS got = DesktopView::fitWindow(c.wanted, c.screen, c.frame, c.grow);
    EXPECT_EQ(got.width, c.expected.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(got.height, c.expected.height) << c.screen.width << "x" << c.screen.height;
    EXPECT_LE(got.height + c.frame.height, c.screen.height);
    EXPECT_LE(got.width + c.frame.width, c.screen.width);
  }
}

}  // namespace
