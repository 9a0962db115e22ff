#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/director/HandOverWatch.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/FrameStats.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

FrameSample frame(double updateMs, double renderMs, bool handingOver = false, double cpuMs = 0) {
  return {updateMs, renderMs, 1, cpuMs, handingOver};
}

// The first frame may be long (launch); every later frame over the budget counts, and only the
// frames of a hand-over make up its longest frame.
TEST(FrameStats, BudgetAndHandOversCountTheRightFrames) {
  FrameStats stats;
  stats.addFrame(frame(40, 60));
  stats.addFrame(frame(1, 5, false, 12));
  stats.addFrame(frame(1, 15, true, 30));
  stats.addFrame(frame(2, 15, true, 6));
  stats.addFrame(frame(10, 30, false, 0));
  EXPECT_EQ(stats.framesOverBudget(), 2u);
  EXPECT_DOUBLE_EQ(stats.handOverMax(), 17);
  EXPECT_DOUBLE_EQ(stats.frameMax(), 100);
  EXPECT_DOUBLE_EQ(stats.cpuMsPerFrame(), 48.0 / 5);
  EXPECT_GT(stats.firstFrameMs(), 0);

  FrameStats none;
  EXPECT_EQ(none.framesOverBudget(), 0u);
  EXPECT_EQ(none.handOverMax(), 0);
  EXPECT_EQ(none.cpuMsPerFrame(), 0);
  EXPECT_EQ(none.firstFrameMs(), 0);
}

// Scripts read the line by its fields: the first ones keep their places, the new ones follow.
TEST(FrameStats, SummaryNamesEveryFieldInOrder) {
  FrameStats stats;
  stats.addFrame(frame(1, 2, true, 3));
  stats.addFrame(frame(1, 20, false, 3));
  std::string line = stats.summary();
  EXPECT_EQ(line.rfind("stats: frames=2 ", 0), 0u) << line;
  size_t at = 0;
  for (const char* field :
       {" update_ms_p50=", " update_ms_p99=", " render_ms_p50=", " render_ms_p99=",
        " frame_ms_max=21.000", " draw_calls_max=1", " peak_rss_mb=", " cpu_ms_per_frame=3.000",
        " first_frame_ms=", " frames_over_16ms=1", " handover_ms_max=3.000"}) {
    size_t next = line.find(field, at);
    ASSERT_NE(next, std::string::npos) << field << " in " << line;
    at = next;
  }
}

class NamedScene : public Scene {
 public:
  explicit NamedScene(std::string name) : name_(std::move(name)) {}
  static NamedScene* create(const std::string& name) {
    auto* scene = new NamedScene(name);
    scene->init();
    scene->autorelease();
    return scene;
  }
  std::string getDescription() const override { return name_; }

 private:
  std::string name_;
};

// Frames a hand-over is seen in, over the next `frames` frames.
int handOverFrames(HeadlessDriver& driver, HandOverWatch& watch, int frames) {
  int seen = 0;
  for (int i = 0; i < frames; ++i) {
    driver.advanceFrames(1);
    if (watch.frameEnded()) ++seen;
  }
  return seen;
}

// The running screen asks for `next` a tenth of a second from now, from inside a frame as a
// button would.
void replaceSoon(Scene* next) {
  RefPtr<Scene> keep(next);
  Director::getInstance().getRunningScene()->scheduleOnce(
      [keep](float) { Director::getInstance().replaceScene(keep.get()); }, 0.1f, "replace");
}

// A hand-over lasts from the frame of the request to the frame that ends its transition (a
// half-second cross-fade: thirty frames at 60 a second), or to the frame that runs the new
// screen when there is no transition.
TEST(HandOverWatch, FollowsEachReplacementToItsEnd) {
  HeadlessDriver driver;
  driver.runScene(NamedScene::create("First"));
  HandOverWatch watch;
  EXPECT_EQ(handOverFrames(driver, watch, 10), 0);

  Director& director = Director::getInstance();
  replaceSoon(
      TransitionScene::create(TransitionKind::CrossFade, 0.5f, NamedScene::create("Second")));
  EXPECT_EQ(handOverFrames(driver, watch, 60), 32);
  EXPECT_EQ(director.getRunningScene()->getDescription(), "Second");

  replaceSoon(NamedScene::create("Third"));
  EXPECT_EQ(handOverFrames(driver, watch, 20), 2);
  EXPECT_EQ(director.getRunningScene()->getDescription(), "Third");
}

}  // namespace
