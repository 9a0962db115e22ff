// The real game launched headless with the built asset pack, first on the decorating screen: a
// fresh ad layer and session record, with the screen, its item bar, its decorations and the
// finger moves a player makes on them at hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "scenes/decorating/DecorItems.h"
#include "scenes/decorating/Decoration.h"
#include "scenes/decorating/MakerItem.h"

namespace decoratingtest {

// Frames of the simulated clock (60 a second).
constexpr int kSecond = 60;
// The screen takes touches from 1.0 s and four frames after it starts.
constexpr int kTouchesFrom = kSecond + 4;

inline engine::HeadlessDriver::Options packOptions(bool render = false) {
  engine::HeadlessDriver::Options options;
  options.assetRoot = LOLLY_ASSET_DIR;
  options.render = render;
  // Launch sets the same; a drawing run needs it for its frame before that.
  options.designSize = designSize;
  return options;
}

using SessionSetUp = std::function<void(SessionManager&)>;

class DecorationTest : public ::testing::Test {
 protected:
  explicit DecorationTest(bool render = false) : driver(packOptions(render)) {
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
  }
  ~DecorationTest() override {
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  // Launches on the decorating screen, with the session record set up by `before` first.
  void launch(const SessionSetUp& before = {}) {
    AppDelegate::setFirstScreen([before] {
      SessionManager* session = SessionManager::getSharedInstance();
      session->flavour = 3;
      session->shape = 4;
      session->stick = 5;
      if (before) before(*session);
      return Decoration::createScene();
    });
    lollyLabMain(nullptr);
    ASSERT_TRUE(driver.launch(*applicationHolder()));
    std::vector<engine::Node*> found = driver.findByClass("Decoration");
    ASSERT_EQ(found.size(), 1u);
    d = static_cast<Decoration*>(found.front());
  }
  // Launched and built up to the moment it takes touches.
  void start(const SessionSetUp& before = {}) {
    launch(before);
    driver.advanceFrames(kTouchesFrom);
  }

  SessionManager& session() const { return *SessionManager::getSharedInstance(); }

  static engine::Vec2 worldCentre(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
  }
  void tapOn(const engine::Node* node) {
    engine::Vec2 p = worldCentre(node);
    driver.tap(p.x, p.y);
  }
  void tapAt(engine::Vec2 p) { driver.tap(p.x, p.y); }

  engine::Sprite* categoryButton(int category) const {
    switch (category) {
      case Decoration::kLetters:
        return d->letterButton;
      case Decoration::kFunnies:
        return d->funnyButton;
      default:
        return d->sweetButton;
    }
  }
  void touchCategory(int category) { tapOn(categoryButton(category)); }

  DecorItems* bar() const {
    return dynamic_cast<DecorItems*>(d->getChildByTag(Decoration::kItemBarTag));
  }
  engine::ui::Button* barItem(int n) const {
    return static_cast<engine::ui::Button*>(bar()->itemsList->getItem(static_cast<size_t>(n - 1)));
  }
  // Scrolls the open bar so that item n is in view, then taps it.
  void pick(int n) {
    DecorItems* open = bar();
    ASSERT_NE(open, nullptr) << "no bar to pick from";
    if (n > 5) open->itemsList->jumpToRight();
    tapOn(barItem(n));
  }
  void choose(int category, int item) {
    touchCategory(category);
    pick(item);
  }

  // The decorations listed in the session record, in the order they were stuck on.
  std::vector<MakerItem*> placed() const {
    std::vector<MakerItem*> items;
    for (engine::Ref* ref : *session().placedItems) items.push_back(static_cast<MakerItem*>(ref));
    return items;
  }
  // Decorations on the screen itself, in draw order.
  std::vector<MakerItem*> onScreen() const {
    std::vector<MakerItem*> items;
    for (engine::Node* child : d->getChildren())
      if (auto* item = dynamic_cast<MakerItem*>(child)) items.push_back(item);
    return items;
  }
  MakerItem* attachAt(engine::Vec2 p) {
    size_t before = session().placedItems->size();
    tapAt(p);
    if (session().placedItems->size() != before + 1) return nullptr;
    return placed().back();
  }
  // Points on the candy body, well apart from one another.
  engine::Vec2 candyPoint(int i) const {
    engine::Vec2 centre = d->shapeFill->getPosition();
    const engine::Vec2 offsets[] = {{-110, 100}, {0, 100},     {110, 100}, {-110, 0},  {0, 0},
                                    {110, 0},    {-110, -100}, {0, -100},  {110, -100}};
    return centre + offsets[i % 9];
  }
  // Waits out the tray's slide.
  void settle() { driver.advanceFrames(kSecond / 2 + 1); }

  engine::Vec2 trayIn() const {
    return {static_cast<float>(0.9 * 621), static_cast<float>(0.45 * 1104)};
  }
  engine::Vec2 trayOut() const {
    return {static_cast<float>(1.1 * 621), static_cast<float>(0.45 * 1104)};
  }

  // A finger held on a tool for `frames` frames, then lifted.
  void hold(engine::Sprite* tool, int frames) {
    engine::Vec2 p = worldCentre(tool);
    driver.touchDown(p.x, p.y);
    driver.advanceFrames(frames);
    driver.touchUp(p.x, p.y);
  }

  size_t timesPlayed(const std::string& file) const {
    size_t n = 0;
    for (const auto& call : driver.audio().calls())
      n += call.op == engine::RecordingAudioEngine::Call::Op::PlayEffect && call.file == file;
    return n;
  }
  std::vector<engine::SceneEvent> replaceRequests() const {
    std::vector<engine::SceneEvent> out;
    for (const auto& e : driver.sceneEvents())
      if (e.kind == engine::SceneEvent::Kind::Replace) out.push_back(e);
    return out;
  }

  engine::HeadlessDriver driver;
  Decoration* d = nullptr;
};

}  // namespace decoratingtest
