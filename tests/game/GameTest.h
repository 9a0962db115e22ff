// A headless run of the game's shared services: a fresh driver, a fresh ad layer and no session
// record yet, with every call into the ad plug-ins recorded.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AdPlugins.h"
#include "ads/Chartboost.h"
#include "ads/Review.h"
#include "ads/UnityAds.h"
#include "backends/headless/HeadlessDriver.h"
#include "core/SessionManager.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/DesignArea.h"
#include "tests/support/TestPictures.h"

namespace gametest {

class RecordedCalls : public ads::PluginObserver {
 public:
  void adCalled(const ads::AdCall& call) override { ads.push_back(call); }
  void reviewCalled(const ads::ReviewCall& call) override { reviews.push_back(call); }

  std::vector<ads::AdCall> ads;
  std::vector<ads::ReviewCall> reviews;
};

// "admob load home" and so on, to compare calls at a glance.
inline std::string describe(const ads::AdCall& call) {
  std::string text = std::string(ads::networkName(call.network)) + " " + ads::opName(call.op);
  if (!call.placement.empty()) text += " " + call.placement;
  return text;
}

inline std::vector<std::string> describe(const std::vector<ads::AdCall>& calls, size_t from = 0) {
  std::vector<std::string> out;
  for (size_t i = from; i < calls.size(); ++i) out.push_back(describe(calls[i]));
  return out;
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    engine::FileUtils::getInstance().setDataRoot(data.path());
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::addObserver(&calls);
  }
  ~GameTest() override {
    ads::AdPlugins::removeObserver(&calls);
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  // The plug-ins as launch starts them, in its order.
  void initPlugins() {
    ads::UnityAds::init();
    ads::Review::init();
    ads::Chartboost::init();
    ads::AdMob::init();
  }

  void writeDataFile(const std::string& name, const std::string& text) {
    std::ofstream(data.file(name), std::ios::binary | std::ios::trunc) << text;
  }

  size_t linesSince(size_t from, const std::string& text) const {
    size_t n = 0;
    for (size_t i = from; i < driver.logLines().size(); ++i) n += driver.logLines()[i] == text;
    return n;
  }

  engine::HeadlessDriver driver{testsupport::designedRun()};
  testsupport::TempFolder data;
  RecordedCalls calls;
};

}  // namespace gametest
