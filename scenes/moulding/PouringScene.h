// The pouring: a machine at the top holds the ground mixture in the flavour's colour, bubbles
// rising in it; below stands the empty mould of the chosen shape. Holding the machine's push
// button lets a flickering stream fall and fills the mould from the bottom up, 2 units a frame;
// letting go stops the pour where it is. A full mould throws stars once and shows next.
#pragma once

#include <array>
#include <string>

#include "core/Screen.h"

namespace engine {
class MenuItemImage;
class ParticleSystem;
}  // namespace engine

class PouringScene : public LayerScreen {
 public:
  enum Tag { kBackTag = 1, kNextTag = 2 };

  // Seconds between new bubbles, and how long one takes to rise.
  static constexpr float kIdleBubbleInterval = 1.0f;
  static constexpr float kPouringBubbleInterval = 0.5f;
  static constexpr float kIdleBubbleRiseTime = 2.0f;
  static constexpr float kPouringBubbleRiseTime = 1.0f;

  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "PouringScene"; }

  void _createNewBubbleInMachine();
  void _destroyBubbleInMachine(engine::Sprite* bubble);
  // Every frame while the button is held: keeps the fill going, or shows next once full.
  void pouringAnim();
  // One fill step: the visible part of the full picture grows by 2 units.
  void fillColor();
  void loadNextBtn();
  void backButtonPressed(engine::Ref* sender);
  void nextButtonPressed(engine::Ref* sender);

  engine::Sprite* background = nullptr;
  engine::Sprite* machine = nullptr;
  engine::Sprite* machineFill = nullptr;
  engine::Sprite* pushButton = nullptr;
  engine::Sprite* mould = nullptr;
  // The whole filled mould, never shown: the source of every mouldFill. The screen keeps a
  // reference to it for as long as it lives.
  engine::Sprite* shapeFill = nullptr;
  engine::Sprite* mouldFill = nullptr;
  engine::Sprite* pourStreamOne = nullptr;
  engine::Sprite* pourStreamTwo = nullptr;
  engine::MenuItemImage* backItem = nullptr;
  engine::MenuItemImage* nextItem = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  float fillHeight = 0;
  float fillRemaining = 0;
  float fillOffset = 0;
  bool burstPending = true;
  int bubbleIndex = 0;
  float bubbleRiseTime = kIdleBubbleRiseTime;
  // Where new bubbles start, as fractions of the mixture's width, in turn.
  std::array<float, 6> bubbleStarts{0.3f, 0.5f, 0.8f, 0.2f, 0.7f, 0.1f};

 protected:
  ~PouringScene() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

 private:
  void loadMachine();
  void loadMould();
  void loadStream();
  void startBubbles(float interval);
  // The two stream frames take turns, each fully shown for 0.2 s while the other is hidden.
  void startStreamFlicker();
};
