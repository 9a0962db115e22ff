// The title screen: it builds itself up in a chain of timed steps (background, turning fan,
// rocking candy, wavy ribbon, two candies, spinning disc, bouncing play button and the settings
// buttons), sprinkles stars under the finger and flips over to the flavour choice on play.
#pragma once

#include <string>

#include "core/Screen.h"

namespace engine {
class Menu;
class MenuItemImage;
class NodeGrid;
class ParticleSystem;
class Ref;
namespace ui {
class ListView;
}
}  // namespace engine

class MainMenu : public LayerScreen {
 public:
  // The button tags MainMenuButtonClick dispatches on.
  enum Tag {
    kSoundOnTag = 1,
    kSoundOffTag = 2,
    kMusicOnTag = 3,
    kMusicOffTag = 4,
    kPlayTag = 5,
    kRateTag = 6,
    kRemoveAdsTag = 7,
    kPrivacyTag = 8,
    kPrivacyCloseTag = 9,
  };

  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "MainMenu"; }

  void loadCandyBack();
  void loadLogoRibbon();
  void runRibbonAnimation();
  void loadCandy1();
  void loadCandy2();
  void loadPlaySpinner();
  void loadPlaySpinnerAnim();
  void loadPlayBtn();
  // Asks for both candy pulses 2.0 s from now; a pulse already waiting keeps its time.
  void animateCandies();
  void animateCandy1();
  void animateCandy2();

  void loadMusicButton();
  void loadSoundButton();
  void loadRateusButton();
  void loadPrivacyPolicyListView();
  void loadRemoveAdsButton();
  void runButtonsAnimation();
  // Moves the menu to (ax, ay) in 0.5 s, then to (bx, by) in 0.5 s; fractions of the visible size.
  void moveButton(engine::Menu* menu, float ax, float ay, float bx, float by);
  void loadBounceEffects();

  // The one handler of all nine buttons.
  void MainMenuButtonClick(engine::Ref* sender);

  engine::Sprite* privacyPanel = nullptr;
  engine::Sprite* fan = nullptr;
  engine::Sprite* candyBack = nullptr;
  engine::Sprite* logoRibbon = nullptr;
  engine::Sprite* playSpinner = nullptr;
  engine::Sprite* candy1 = nullptr;
  engine::Sprite* candy2 = nullptr;
  engine::MenuItemImage* playButton = nullptr;
  engine::MenuItemImage* musicOnButton = nullptr;
  engine::MenuItemImage* musicOffButton = nullptr;
  engine::MenuItemImage* soundOnButton = nullptr;
  engine::MenuItemImage* soundOffButton = nullptr;
  engine::MenuItemImage* rateButton = nullptr;
  engine::MenuItemImage* removeAdsButton = nullptr;
  engine::Menu* playMenu = nullptr;
  engine::Menu* soundOnMenu = nullptr;
  engine::Menu* soundOffMenu = nullptr;
  engine::Menu* musicOnMenu = nullptr;
  engine::Menu* musicOffMenu = nullptr;
  engine::Menu* rateMenu = nullptr;
  engine::Menu* removeAdsMenu = nullptr;
  engine::NodeGrid* ribbonGrid = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  engine::ParticleSystem* balloonBurst = nullptr;
  engine::MenuItemImage* privacyCloseButton = nullptr;
  engine::MenuItemImage* privacyButton = nullptr;
  engine::Menu* privacyCloseMenu = nullptr;
  engine::Menu* privacyMenu = nullptr;
  engine::ui::ListView* privacyListView = nullptr;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

 private:
  // A settings button in a menu of its own at (x, y), fractions of the visible size.
  engine::MenuItemImage* addSettingsButton(const char* picture, int tag, float x, float y,
                                           engine::Menu*& menu);
  // The hop of the six settings menus, the fly-in when they are still below the screen.
  void hopSettingsButtons();
  void settingsButtonClicked(int tag);
  engine::Vec2 at(float xFraction, float yFraction) const;
};
