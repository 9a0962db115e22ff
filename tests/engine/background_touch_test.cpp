#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A layer over the whole scene that claims every touch and writes down what it hears.
class BackgroundTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event*) {
      journal.push_back("began " + std::to_string(t->getId()));
      return true;
    };
    listener->onTouchEnded = [this](Touch* t, Event*) {
      journal.push_back("ended " + std::to_string(t->getId()));
    };
    listener->onTouchCancelled = [this](Touch* t, Event*) {
      journal.push_back("cancelled " + std::to_string(t->getId()));
    };
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                         layer);
    driver.runScene(scene);
  }
  HeadlessDriver driver;
  std::vector<std::string> journal;
};

// The app leaving the screen cancels the touches in progress at once; whatever the system tells
// of those fingers later belongs to no touch, and each finger starts afresh when the app is back.
TEST_F(BackgroundTouch, LeavingTheScreenCancelsEveryTouchInProgress) {
  driver.touchDown(100, 100, 0);
  driver.touchDown(200, 200, 1);
  driver.advanceFrames(1);
  driver.background();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"began 0", "began 1", "cancelled 0", "cancelled 1"}));
  EXPECT_EQ(Director::getInstance().getTouchCount(), 0u);

  driver.touchUp(100, 100, 0);
  driver.advanceFrames(3);
  driver.foreground();
  driver.touchCancel(200, 200, 1);
  driver.touchMove(210, 200, 1);
  EXPECT_EQ(journal.size(), 4u) << "late news of the old fingers is not passed on";

  driver.tap(100, 100, 0);
  driver.touchDown(200, 200, 1);
  driver.touchUp(200, 200, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"began 0", "began 1", "cancelled 0", "cancelled 1",
                                               "began 0", "ended 0", "began 1", "ended 1"}));
}

TEST_F(BackgroundTouch, AnAppAlreadyAwayHasNothingMoreToCancel) {
  driver.background();
  driver.background();
  driver.foreground();
  driver.tap(100, 100, 0);
  driver.advanceFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"began 0", "ended 0"}));
}

}  // namespace
