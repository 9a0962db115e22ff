// A headless run of the game's shared services: a fresh driver, a fresh ad layer and no session
// record yet, with every call into the ad plug-ins recorded.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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
#include "tests/support/GateWords.h"
#include "tests/support/TestPictures.h"

namespace gametest {

class RecordedCalls : public ads::PluginObserver {
 public:
  void adCalled(const ads::AdCall& call) override { ads.push_back(call); }
  void reviewCalled(const ads::ReviewCall& call) override { reviews.push_back(call); }
  void gateAnswered(const ads::GateCall& call) override { gates.push_back(call); }

  std::vector<ads::AdCall> ads;
  std::vector<ads::ReviewCall> reviews;
  std::vector<ads::GateCall> gates;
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

  // Answers the grown-up gate on show as a grown-up would, reading its number; false when none
  // is up or its words are not a number.
  bool passGate() {
    std::optional<ads::GateQuestion> gate = ads::AdPlugins::presentation().gate;
    if (!gate) return false;
    int number = testsupport::numberFromWords(gate->words);
    if (number < 100) return false;
    for (char digit : std::to_string(number)) ads::AdPlugins::typeGateDigit(digit - '0');
    return !ads::AdPlugins::presentation().gate;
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
