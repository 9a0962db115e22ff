// The eating screen, the last of a play: the finished candy on its theme with every decoration
// the player stuck on. Each touch takes a bite, a round hole cut under the finger into the candy
// and its decorations (never the stick or the background), with a crunch and a balloon burst.
// Three end buttons pop in on the header tray: camera keeps a photo of the bitten candy, home
// puts the play's choices back and returns to the title screen, rate opens the rating prompt.
#pragma once

#include <string>

#include "core/Screen.h"

namespace engine {
class ClippingNode;
class DrawNode;
class MenuItemImage;
class ParticleSystem;
class Ref;
}  // namespace engine

class Eating : public LayerScreen {
 public:
  // The end buttons' tags, which EatCallBack dispatches on.
  enum Tag {
    kCameraTag = 1,
    kHomeTag = 2,
    kRateTag = 3,
  };

  // A new scene holding the screen as its only layer.
  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "Eating"; }

  void loadBG();
  void loadCandy();
  void loadHeader();
  // Installs the bite listener; only the end-button chain asks for it.
  void loadText();

  void loadRateUsBtn();
  void loadHome();
  void loadCamera();
  void enableButtons();
  void loadBtnsAnimation();
  // The one handler of the three end buttons.
  void EatCallBack(engine::Ref* sender);
  // Draws the candy layer into a picture and saves it as "picture.png" in the writable folder;
  // the player hears from a message box once the file has been written, or could not be.
  void photoCature();
  // One more photo in the stored counter.
  void writingFile();

  // Everything the photo shows: the theme, the stick and the bitten candy.
  engine::Layer* candyLayer = nullptr;
  // The parts that can be bitten: body, mould, frost and decorations.
  engine::Layer* edibleLayer = nullptr;
  // One filled dot per bite.
  engine::DrawNode* biteStencil = nullptr;
  // Shows the edible layer everywhere but under the bites.
  engine::ClippingNode* biteClip = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* shapeFill = nullptr;
  engine::Sprite* mould = nullptr;
  engine::Sprite* iceEffect = nullptr;
  engine::Sprite* headerTray = nullptr;
  engine::ParticleSystem* balloonBurst = nullptr;
  engine::MenuItemImage* rateItem = nullptr;
  engine::MenuItemImage* homeItem = nullptr;
  engine::MenuItemImage* cameraItem = nullptr;

 protected:
  ~Eating() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 private:
  // An end button popping up at its place, still disabled, alone in its menu.
  engine::MenuItemImage* popUpButton(const char* normal, const char* pressed, int tag,
                                     double xFraction);
  void goHome();
  engine::Vec2 at(double xFraction, double yFraction) const;

  // Photos asked for so far; every one gets its own count.
  int photosTaken = 0;
};
