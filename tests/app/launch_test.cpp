/*
 * Starts the application through its platform entry on a headless driver and checks what a launch
 * leaves behind: the application object, the order of plugin set-up, the display settings and the
 * running scene. The application, the first-screen hook and the plugin observers are global state,
 * so the fixture resets them around each test. Tests that need a scene set the hook before
 * launching.
 */
#include <gtest/gtest.h>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// An empty layer whose description is the name the running scene is expected to report.
class FirstScreen : public Layer {
 public:
  std::string getDescription() const override { return "FirstScreen"; }
};

Scene* firstScene() {
  auto* scene = Scene::create();
  scene->addChild(createNode<FirstScreen>());
  return scene;
}

// Records just the Init calls of the ad networks and the review plugin, in one list, so their
// order relative to each other can be compared.
class InitOrder : public ads::PluginObserver {
 public:
  void adCalled(const ads::AdCall& call) override {
    if (call.op == ads::AdOp::Init) calls.push_back(ads::networkName(call.network));
  }
  void reviewCalled(const ads::ReviewCall& call) override {
    if (call.op == ads::ReviewOp::Init) calls.push_back("review");
  }
  std::vector<std::string> calls;
};

class Launch : public ::testing::Test {
 protected:
  // Plugins are reset before the observer is added, so each test starts from a clean list of
  // calls.
  Launch() {
    ads::AdPlugins::resetForTests();
    ads::AdPlugins::addObserver(&initOrder);
  }
  ~Launch() override {
    // The observer is a member of the fixture and has to be unregistered before it is destroyed.
    ads::AdPlugins::removeObserver(&initOrder);
    ads::AdPlugins::resetForTests();
  }
  InitOrder initOrder;
  static HeadlessDriver::Options options() {
    HeadlessDriver::Options o;
    // No view is set up in advance, so the one the tests find comes from the launch itself.
    o.presetView = false;
    return o;
  }
  // Runs before the fixture's destructor, so the application is released while the driver still
  // exists.
  void TearDown() override {
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
  }
  HeadlessDriver driver{options()};
};

TEST_F(Launch, PlatformEntryMakesOneApplicationAndLogsUnderMain) {
  lollyLabMain(nullptr);
  AppDelegate* first = applicationHolder();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Application::getInstance(), first);
  lollyLabMain(nullptr);
  // The second call may or may not reuse the first address; what counts is that the holder and the
  // singleton agree.
  EXPECT_NE(applicationHolder(), nullptr);
  EXPECT_EQ(Application::getInstance(), applicationHolder());
  EXPECT_EQ(driver.countLogLines("lollyLabMain: creating the application"), 2u);
}

TEST_F(Launch, SetsUpTheDisplayAndRunsTheFirstScreen) {
  AppDelegate::setFirstScreen(firstScene);
  lollyLabMain(nullptr);
  ASSERT_TRUE(driver.launch(*applicationHolder()));
  EXPECT_EQ(initOrder.calls,
            (std::vector<std::string>{"unityads", "review", "chartboost", "admob"}));

  GLContextAttrs attrs = GLView::getGLContextAttrs();
  EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                              attrs.depthBits, attrs.stencilBits}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
  Director& director = Director::getInstance();
  ASSERT_NE(director.getOpenGLView(), nullptr);
  EXPECT_EQ(director.getOpenGLView()->getViewName(), "Lolly Lab");
  EXPECT_EQ(FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"Gfx"});
  EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
  EXPECT_EQ(director.getVisibleSize(), Size(621, 1104));
  EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
  EXPECT_FALSE(director.isDisplayStats());
  // An exact comparison with 1/60 s in single precision.
  EXPECT_EQ(director.getAnimationInterval(), 0.016666668f);
  ASSERT_NE(director.getRunningScene(), nullptr);
  EXPECT_EQ(director.getRunningScene()->getScreenName(), "FirstScreen");
}

TEST_F(Launch, ASecondLaunchReusesTheView) {
  lollyLabMain(nullptr);
  driver.launch(*applicationHolder());
  // The pointer is kept from the first launch, so a view created anew by the second would show up
  // as a different address.
  GLView* view = Director::getInstance().getOpenGLView();
  lollyLabMain(nullptr);
  driver.launch(*applicationHolder());
  EXPECT_EQ(Director::getInstance().getOpenGLView(), view);
}

TEST_F(Launch, BackgroundAndForegroundOnlyStopAndRestartTheLoop) {
  AppDelegate::setFirstScreen(firstScene);
  lollyLabMain(nullptr);
  driver.launch(*applicationHolder());
  Node* screen = Director::getInstance().getRunningScene()->getChildren().front();
  int ticks = 0;
  // An interval of zero ticks once per frame: 3 frames give 3, the 30 in the background add none,
  // and 2 more after the return give 5, so missed frames are not caught up.
  screen->schedule([&](float) { ++ticks; }, 0.0f, "tick");
  driver.advanceFrames(3);
  driver.background();
  driver.advanceFrames(30);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(Director::getInstance().isAnimating());
  driver.foreground();
  driver.advanceFrames(2);
  EXPECT_EQ(ticks, 5);
  // The same layer pointer shows that coming back did not rebuild the scene.
  EXPECT_EQ(Director::getInstance().getRunningScene()->getChildren().front(), screen);
}

}  // namespace
