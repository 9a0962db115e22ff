/*
 * Builds a small scene in the headless driver in which every picture node shows the same file,
 * then lets a script player tap them by number. The name a node records when touched reveals which
 * one a number picked, and the error hook collects what could not be found. The player is stepped
 * by hand before each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "runner/Script.h"
#include "runner/ScriptPlayer.h"

using namespace engine;

namespace {

// A 20 × 20 node showing "same.png" that notes every touch landing on it.
class Pictured : public Node {
 public:
  Pictured(std::string name, Vec2 at, std::vector<std::string>& tapped) {
    setName(std::move(name));
    setContentSize({20, 20});
    setPosition(at);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, &tapped](Touch* touch, Event*) {
      // Each node has a listener, so each has to turn down touches outside its own square;
      // otherwise one tap could be recorded under several names.
      Vec2 p = convertToNodeSpace(touch->getLocation());
      if (p.x < 0 || p.y < 0 || p.x > 20 || p.y > 20) return false;
      tapped.push_back(getName());
      return true;
    };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
  }
  std::string getPictureFile() const override { return "same.png"; }
};

// "tap-picture NAME K" counts the visible nodes showing NAME in draw order: a child with negative
// z before its parent, hidden ones not at all.
TEST(TapPicture, CountsVisibleMatchesInDrawOrder) {
  HeadlessDriver driver;
  std::vector<std::string> tapped;
  auto make = [&](const std::string& name, Vec2 at) {
    auto* node = new Pictured(name, at, tapped);
    node->autorelease();
    return node;
  };
  auto* scene = Scene::create();
  Node* parent = make("parent", {100, 100});
  scene->addChild(parent, 1);
  parent->addChild(make("behind", {-60, 0}), -1);
  parent->addChild(make("over", {60, 0}), 1);
  Node* hidden = make("hidden", {300, 300});
  hidden->setVisible(false);
  scene->addChild(hidden, 0);
  scene->addChild(make("first", {400, 400}), -3);
  driver.runScene(scene);

  std::vector<std::string> errors;
  runner::ScriptPlayer::Hooks hooks;
  hooks.error = [&](const std::string& text) { errors.push_back(text); };
  runner::ScriptPlayer player(runner::parseScript("0 tap-picture same.png\n"
                                                  "0.1 tap-picture same.png 2\n"
                                                  "0.2 tap-picture same.png 3\n"
                                                  "0.3 tap-picture same.png 4\n"
                                                  "0.4 tap-picture same.png 5\n"),
                              hooks);
  // At 60 frames a second, 40 frames last about 0.67 seconds, enough to pass the last command at
  // 0.4.
  for (int frame = 0; frame < 40; ++frame) {
    player.beforeFrame(Director::getInstance().getTotalTime());
    driver.advanceFrames(1);
  }
  // The node first has z -3; then comes parent's group, with behind at -1 ahead of parent and over
  // at 1 after it. The hidden node would stand second by its z of 0 but takes no number, so number
  // 5 finds nothing.
  EXPECT_EQ(tapped, (std::vector<std::string>{"first", "behind", "parent", "over"}));
  EXPECT_EQ(errors, std::vector<std::string>{"line 5: no visible picture same.png number 5"});
}

}  // namespace
