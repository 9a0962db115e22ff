// The decorating screen: the frozen candy on a theme picture, a header of category buttons that
// open the item bar, the theme button, and a tool tray that slides in to edit the decoration
// stuck on last. Every tap on the candy with a category chosen sticks a decoration there; eat
// hands the decorations over to the eating screen, reset takes them all off.
#pragma once

#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {
class MenuItemImage;
class ParticleSystem;
}  // namespace engine

class Decoration : public LayerScreen {
 public:
  // Decoration categories, as the category buttons and the item bar number them.
  enum Category { kNoCategory = 0, kLetters = 1, kFunnies = 2, kSweets = 3 };
  // Themes run 1 to 25, then start again at 1.
  static constexpr int kThemes = 25;
  static constexpr int kBackgroundTag = 100;
  static constexpr int kItemBarTag = 50;
  static constexpr int kItemBarZ = 100;
  static constexpr int kDecorationZ = 15;

  // A new scene holding the screen as its only layer.
  static engine::Scene* createScene();

  bool init() override;
  std::string getDescription() const override { return "Decoration"; }

  void loadTheme();
  void loadCandy();
  void loadHeader();
  void loadLetterBtn();
  void loadFunBtn();
  void loadSweetBtn();
  void loadThemeBtn();
  void loadEatBtn();
  void _setToolBox();
  // The menu items' copy of the heartbeat pulse (the header buttons use runHeartbeatAnim).
  void runHeartbeatAnim2(engine::MenuItemImage* menuItem);

  // Stops all effects, plays the change sound, shows the next theme with a star burst.
  void changeTheme();
  // Closes the item bar when the category of this touch is the one of the previous category
  // touch and the bar is open; otherwise shows a fresh bar for the category just chosen.
  void addNewLayer();

  void eatBtnPressed(engine::Ref* sender);
  void _resetBtnPressed(engine::Ref* sender);

  // One step of a tool on the selected decoration; nothing without a selection.
  void _scalePluseItem();
  void _scaleMinItem();
  void _rotateLeftItem();
  void _rotateRightItem();

  engine::Sprite* background = nullptr;
  engine::Sprite* stickSprite = nullptr;
  engine::Sprite* shapeFill = nullptr;
  engine::Sprite* mould = nullptr;
  engine::Sprite* iceEffect = nullptr;
  engine::Sprite* headerTray = nullptr;
  engine::Sprite* letterButton = nullptr;
  engine::Sprite* funnyButton = nullptr;
  engine::Sprite* sweetButton = nullptr;
  engine::Sprite* themeButton = nullptr;
  engine::MenuItemImage* eatItem = nullptr;
  engine::MenuItemImage* resetItem = nullptr;
  engine::ParticleSystem* starBurst = nullptr;
  // Category of the category button touched last, and its copy taken when each touch ends.
  // The item bar's first pictures, decoding from the start.
  std::vector<engine::RefPtr<engine::Texture2D>> barPictures;
  int requestedCategory = kNoCategory;
  int shownCategory = kNoCategory;

  engine::Sprite* toolTray = nullptr;
  engine::Sprite* plusButton = nullptr;
  engine::Sprite* plusButtonPressed = nullptr;
  engine::Sprite* minusButton = nullptr;
  engine::Sprite* minusButtonPressed = nullptr;
  engine::Sprite* rotateLeftButton = nullptr;
  engine::Sprite* rotateLeftButtonPressed = nullptr;
  engine::Sprite* rotateRightButton = nullptr;
  engine::Sprite* rotateRightButtonPressed = nullptr;
  engine::Sprite* flipButton = nullptr;
  engine::Sprite* flipButtonPressed = nullptr;
  engine::Sprite* deleteButton = nullptr;
  engine::Sprite* deleteButtonPressed = nullptr;
  float toolRepeatInterval = 0.2f;
  float traySlideTime = 0.5f;

 protected:
  ~Decoration() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

 private:
  engine::Sprite* addHeaderButton(const char* picture, double xFraction);
  engine::MenuItemImage* addMenuButton(const char* normal, const char* selected, double xFraction,
                                       void (Decoration::*pressed)(engine::Ref*));
  void chooseCategory(int category);
  // The first tool button under the point acts; the others are not tried.
  void pressTool(engine::Vec2 location);
  void holdTool(engine::Sprite* normal, engine::Sprite* pressed, void (Decoration::*step)(),
                const std::string& key);
  void showPressed(engine::Sprite* normal, engine::Sprite* pressed);
  void releaseTools();
  void mirrorSelected();
  void deleteSelected();
  void attachDecoration(engine::Vec2 location);
  void attach(const std::string& picture, engine::Vec2 location);
  bool anyDecorationShown() const;
  void slideTrayIn();
  void slideTrayOut();
  void slideTray(double xFraction);
};
