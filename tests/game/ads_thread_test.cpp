/*
 * Checks that an ad event raised on the ad layer's worker thread reaches its listener on the main
 * thread, on an exactly predictable frame. A listener notes the thread and frame of each
 * "received" event in a vector owned by the test. Forty rounds then alternate between two
 * placements and compare each note with the frame of the request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "ads/SimulationTiming.h"
#include "engine/director/Director.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

// Notes the thread and frame of every "received" it hears.
class ThreadNotingListener : public ads::AdMobListenerInterface {
 public:
  struct Heard {
    std::thread::id thread;
    uint64_t frame;
  };
  // Ownership of the listener passes to AdMob, so the notes go into a vector that the test keeps
  // and can read itself.
  explicit ThreadNotingListener(std::vector<Heard>& heard) : heard_(heard) {}
  void adViewDidReceiveAd(const std::string&) override {
    heard_.push_back(
        {std::this_thread::get_id(), engine::Director::getInstance().getTotalFrames()});
  }
  // The other events are ignored, so that a round adds one entry to the vector even when the ad is
  // also presented and dismissed.
  void adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) override {}
  void adViewWillPresentScreen(const std::string&) override {}
  void adViewDidDismissScreen(const std::string&) override {}
  void adViewWillDismissScreen(const std::string&) override {}
  void adViewWillLeaveApplication(const std::string&) override {}
  void reward(const std::string&, const std::string&, double) override {}

 private:
  std::vector<Heard>& heard_;
};

class AdEventThreads : public GameTest {};

TEST_F(AdEventThreads, EventsRaisedOnTheWorkerAreHandledOnTheMainThreadOnAFixedFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // If both ids were equal, the thread comparison in the loop would prove nothing.
  ASSERT_NE(ads::AdPlugins::workerThreadId(), mainThread);
  std::vector<ThreadNotingListener::Heard> heard;

  // Many rounds, so that a handler run on the worker, or a main thread that does not wait for
  // the worker, shows up as a wrong thread or a wandering frame.
  const std::string placements[] = {"home", "next_level"};
  const int loadFrames[] = {ads::kBannerLoadFrames, ads::kInterstitialLoadFrames};
  for (int round = 0; round < 40; ++round) {
    // Even rounds use "home" with the banner load time, odd rounds "next_level" with the
    // interstitial load time.
    int which = round % 2;
    ads::AdPlugins::resetForTests();
    ads::AdMob::init();
    ads::AdMob::setListener(std::make_unique<ThreadNotingListener>(heard));
    uint64_t asked = engine::Director::getInstance().getTotalFrames();
    size_t before = heard.size();
    ads::AdMob::cache(placements[which]);
    ads::AdMob::show(placements[which]);
    // Runs past the load and the automatic close, so that a late or repeated "received" would land
    // in this round's count.
    driver.advanceFrames(loadFrames[which] + ads::kFullScreenAutoCloseFrames + 2);
    // Stops the test on a missing event, because back() on an empty vector is undefined.
    ASSERT_EQ(heard.size(), before + 1) << "round " << round;
    EXPECT_EQ(heard.back().thread, mainThread);
    // No tolerance: a request on frame 100 with a load time of 30 must be heard on frame 130.
    EXPECT_EQ(heard.back().frame, asked + static_cast<uint64_t>(loadFrames[which]));
  }
}

}  // namespace
