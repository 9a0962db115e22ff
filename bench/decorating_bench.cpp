// The decorating screen's frame with 1, 50 and 200 decorations piled on the candy, the way a
// child puts them there: each stuck on at a free corner of the candy and dragged onto the pile.
// One frame is a finger moving the top decoration (touch dispatch), the update and the render
// until the rasteriser has finished; the touch dispatch is also timed on its own.
#include <benchmark/benchmark.h>

#include "bench/GameBench.h"
#include "core/SessionManager.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "scenes/decorating/DecorItems.h"
#include "scenes/decorating/Decoration.h"

namespace {

using engine::Vec2;

constexpr int kSecond = 60;

Vec2 worldCentre(const engine::Node* node) {
  engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
}

// One frame of the whole screen (not only what changed since the last frame), drawn to the end.
void wholeFrame(gamebench::GameRun& game) {
  game.renderer()->setPartialRedraw(false);
  engine::Director::getInstance().mainLoop(1.0f / 60);
  game.renderer()->finish();
}

class DecoratedCandy {
 public:
  explicit DecoratedCandy(int decorations) : driver_(game_.driver()) {
    game_.launch(
        [] {
          SessionManager* session = SessionManager::getSharedInstance();
          session->flavour = 3;
          session->shape = 4;
          session->stick = 5;
          return Decoration::createScene();
        },
        false);
    screen_ = static_cast<Decoration*>(driver_.findByClass("Decoration").front());
    driver_.advanceFrames(kSecond + 4);
    // Placing draws nothing, so that building a big pile takes seconds, not minutes.
    engine::Director& director = engine::Director::getInstance();
    engine::Renderer* renderer = director.getRenderer();
    director.setRenderer(nullptr);
    for (int i = 0; i < decorations; ++i) place(i);
    driver_.advanceFrames(5 * kSecond);
    director.setRenderer(renderer);
    driver_.advanceFrames(2);
    grab_ = target(decorations - 1);
    driver_.touchDown(grab_.x, grab_.y);
  }
  ~DecoratedCandy() { driver_.touchUp(grab_.x, grab_.y); }

  bool ready() { return game_.renderer() != nullptr; }
  size_t placed() const { return SessionManager::getSharedInstance()->placedItems->size(); }

  // The finger on the top decoration moves a little, there and back.
  void moveFinger() {
    wiggle_ = !wiggle_;
    Vec2 p = grab_ + Vec2{wiggle_ ? 2.0f : 0.0f, 0};
    driver_.touchMove(p.x, p.y);
  }
  void frame() {
    moveFinger();
    wholeFrame(game_);
  }

 private:
  // The free corner of the candy's picture where every decoration is stuck on.
  Vec2 corner() const {
    engine::Rect body = screen_->shapeFill->getBoundingBox();
    return {body.getMinX() + 8, body.getMinY() + 8};
  }
  // Spots over the face and ears, visited in a scattered order so that neighbours in the pile
  // differ; all high enough that no decoration covers the corner.
  Vec2 target(int i) const {
    engine::Vec2 centre = screen_->shapeFill->getPosition();
    int column = (i * 7) % 9;
    int row = (i * 5) % 7;
    return centre + Vec2{static_cast<float>(column - 4) * 30, static_cast<float>(row - 2) * 30};
  }
  void tap(Vec2 p) { driver_.tap(p.x, p.y); }
  // Every fifth decoration comes from another category or item, as a child's choices would.
  void chooseFor(int i) {
    int category = 1 + (i / 5) % 3;
    int item = 1 + (i / 15) % 5;
    engine::Sprite* button = category == Decoration::kLetters   ? screen_->letterButton
                             : category == Decoration::kFunnies ? screen_->funnyButton
                                                                : screen_->sweetButton;
    tap(worldCentre(button));
    auto* bar = static_cast<DecorItems*>(screen_->getChildByTag(Decoration::kItemBarTag));
    if (!bar) tap(worldCentre(button));
    bar = static_cast<DecorItems*>(screen_->getChildByTag(Decoration::kItemBarTag));
    tap(worldCentre(bar->itemsList->getItem(static_cast<size_t>(item - 1))));
  }
  void place(int i) {
    if (i % 5 == 0) chooseFor(i);
    tap(corner());
    driver_.drag(corner(), target(i), 0.05);
  }

  gamebench::GameRun game_;
  engine::HeadlessDriver& driver_;
  Decoration* screen_ = nullptr;
  Vec2 grab_;
  bool wiggle_ = false;
};

void BM_DecoratingFrame(benchmark::State& state) {
  DecoratedCandy candy(static_cast<int>(state.range(0)));
  if (!candy.ready()) {
    state.SkipWithError("no headless GL");
    return;
  }
  for (auto _ : state) candy.frame();
  state.counters["decorations"] = static_cast<double>(candy.placed());
}

void BM_DecoratingTouchMove(benchmark::State& state) {
  DecoratedCandy candy(static_cast<int>(state.range(0)));
  if (!candy.ready()) {
    state.SkipWithError("no headless GL");
    return;
  }
  for (auto _ : state) candy.moveFinger();
  state.counters["decorations"] = static_cast<double>(candy.placed());
}

// What one opaque full-screen picture costs alone, the yardstick for every screen's frame.
void BM_OneFullScreenPicture(benchmark::State& state) {
  gamebench::GameRun game;
  game.launch(
      [] {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* picture = engine::Sprite::create("DS_theme_bg1.jpg");
        picture->setPosition(310.5f, 552);
        scene->addChild(picture);
        return scene;
      },
      false);
  if (!game.renderer()) {
    state.SkipWithError("no headless GL");
    return;
  }
  game.driver().advanceFrames(2);
  for (auto _ : state) wholeFrame(game);
}

BENCHMARK(BM_OneFullScreenPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoratingFrame)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoratingTouchMove)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
