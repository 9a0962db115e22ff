#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "backends/headless/HeadlessView.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// An application that states its design area at launch, as the game does, and nothing else.
class SizedApp : public Application {
 public:
  explicit SizedApp(Size design) : design_(design) {}
  bool applicationDidFinishLaunching() override {
    Director& director = Director::getInstance();
    if (!director.getOpenGLView()) director.setOpenGLView(GLView::createDefault("sized"));
    director.getOpenGLView()->setDesignResolutionSize(design_.width, design_.height,
                                                      ResolutionPolicy::EXACT_FIT);
    auto* scene = Scene::create();
    scene->addChild(Layer::create());
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { Director::getInstance().stopAnimation(); }
  void applicationWillEnterForeground() override { Director::getInstance().startAnimation(); }

 private:
  Size design_;
};

// Until a design resolution is set a view has one design unit a pixel; once it is set, a view made
// without a size takes it as its frame, and a frame set by hand stays.
TEST(DesignSize, TheViewKnowsItOnlyFromWhatIsSetOnIt) {
  HeadlessDriver driver;
  RefPtr<HeadlessView> fixed(HeadlessView::create("fixed", 300, 200));
  EXPECT_FALSE(fixed->hasDesignResolution());
  EXPECT_EQ(fixed->getDesignResolutionSize(), Size(300, 200));
  EXPECT_EQ(fixed->framePointToDesign({30, 0}), Vec2(30, 200));
  fixed->setDesignResolutionSize(150, 400, ResolutionPolicy::EXACT_FIT);
  EXPECT_EQ(fixed->getFrameSize(), Size(300, 200));
  EXPECT_EQ(fixed->getVisibleSize(), Size(150, 400));
  fixed->setDesignResolutionSize(0, 10, ResolutionPolicy::EXACT_FIT);
  EXPECT_EQ(fixed->getVisibleSize(), Size(150, 400)) << "a side of no length is refused";

  RefPtr<HeadlessView> following(HeadlessView::create("following"));
  EXPECT_EQ(following->getFrameSize(), Size(0, 0));
  following->setDesignResolutionSize(90, 160, ResolutionPolicy::EXACT_FIT);
  EXPECT_EQ(following->getFrameSize(), Size(90, 160));
  following->setFrameSize(45, 80);
  following->setDesignResolutionSize(180, 320, ResolutionPolicy::EXACT_FIT);
  EXPECT_EQ(following->getFrameSize(), Size(45, 80));
  EXPECT_FLOAT_EQ(following->getScaleX(), 0.25f);
}

TEST(DesignSize, TheDirectorHasNoneWithoutAView) {
  HeadlessDriver::Options options;
  options.presetView = false;
  HeadlessDriver driver(options);
  EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(0, 0));
}

// The application's launch is where the size comes from: screens laid out by it, the drawn
// frame made to it.
TEST(DesignSize, ADrawingRunWithoutASizeDrawsFromLaunchAtTheApplicationsSize) {
  HeadlessDriver::Options options;
  options.render = true;
  HeadlessDriver driver(options);
  EXPECT_EQ(driver.graphics(), nullptr) << "nothing to draw into before the size is known";
  SizedApp app({320, 480});
  ASSERT_TRUE(driver.launch(app));
  ASSERT_NE(driver.graphics(), nullptr);
  EXPECT_EQ(driver.graphics()->width(), 320);
  EXPECT_EQ(driver.graphics()->height(), 480);
  Scene* scene = Director::getInstance().getRunningScene();
  EXPECT_EQ(scene->getContentSize(), Size(320, 480));
  EXPECT_EQ(scene->getChildren().front()->getContentSize(), Size(320, 480));
  driver.advanceFrames(3);
  EXPECT_EQ(driver.frameStats().frames(), 3u);
}

TEST(DesignSize, TheOptionsSizeTheViewAndTheFrameOfARunWithoutApplication) {
  HeadlessDriver::Options options;
  options.render = true;
  options.designSize = {200, 100};
  HeadlessDriver driver(options);
  ASSERT_NE(driver.graphics(), nullptr);
  EXPECT_EQ(driver.graphics()->width(), 200);
  EXPECT_EQ(driver.graphics()->height(), 100);
  EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(200, 100));
  EXPECT_EQ(Scene::create()->getContentSize(), Size(200, 100));
  EXPECT_TRUE(driver.startDrawing()) << "drawing already";
}

TEST(DesignSize, DrawingNeedsASizeAndSaysSo) {
  HeadlessDriver driver;
  EXPECT_FALSE(driver.startDrawing());
  EXPECT_EQ(driver.graphics(), nullptr);
  EXPECT_TRUE(
      driver.hasLogLine("headless: no frame size to draw into before the design size is known"));
  ASSERT_TRUE(driver.startDrawing({64, 32}));
  EXPECT_EQ(driver.graphics()->width(), 64);
}

// Frames run in the background count for nothing; the others are timed with their draw calls.
TEST(DesignSize, FrameStatsCountTheFramesThatRan) {
  HeadlessDriver::Options options;
  options.render = true;
  options.designSize = {64, 64};
  HeadlessDriver driver(options);
  ASSERT_NE(driver.graphics(), nullptr);
  driver.runScene(Scene::create());
  driver.advanceFrames(4);
  Director::getInstance().stopAnimation();
  driver.advanceFrames(5);
  Director::getInstance().startAnimation();
  driver.advanceFrames(1);
  EXPECT_EQ(driver.frameStats().frames(), 5u);
  EXPECT_GT(driver.frameStats().frameMax(), 0);
}

// A letterboxed view puts the design area in the largest centred part of its frame that has the
// design area's shape, on whole pixels, and maps frame points into it; a frame of exactly that
// shape (a high-density window's drawable among them) is filled, as without letterboxing.
TEST(DesignSize, ALetterboxedViewKeepsTheDesignShapeAndMapsPointsThroughTheBars) {
  HeadlessDriver driver;
  struct Case {
    Size frame;
    Rect area;
    Vec2 framePoint, designPoint;
  };
  const Case cases[] = {
      {{621, 1104}, {0, 0, 621, 1104}, {0, 0}, {0, 1104}},
      {{1242, 2208}, {0, 0, 1242, 2208}, {621, 1104}, {310.5f, 552}},
      {{900, 600}, {281, 0, 338, 600}, {281, 600}, {0, 0}},
      {{900, 600}, {281, 0, 338, 600}, {619, 0}, {621, 1104}},
      {{400, 1000}, {0, 144, 400, 711}, {200, 144}, {310.5f, 1104}},
      {{400, 1000}, {0, 144, 400, 711}, {0, 500}, {0, 355.0f * 1104 / 711}},
  };
  for (const Case& c : cases) {
    RefPtr<HeadlessView> view(HeadlessView::create("window", c.frame.width, c.frame.height));
    view->setDesignResolutionSize(621, 1104, ResolutionPolicy::EXACT_FIT);
    view->setLetterbox(true);
    SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
    EXPECT_EQ(view->getDesignAreaInFrame().origin, c.area.origin);
    EXPECT_EQ(view->getDesignAreaInFrame().size, c.area.size);
    Vec2 p = view->framePointToDesign(c.framePoint);
    EXPECT_NEAR(p.x, c.designPoint.x, 0.01);
    EXPECT_NEAR(p.y, c.designPoint.y, 0.01);
    EXPECT_EQ(view->getVisibleSize(), Size(621, 1104));
    view->setLetterbox(false);
    EXPECT_EQ(view->getDesignAreaInFrame().size, c.frame) << "stretched over it all";
  }
}

}  // namespace
