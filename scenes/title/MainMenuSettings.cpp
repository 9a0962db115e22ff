// The title screen's settings buttons: the sound and music toggles, rate and remove-ads. They fly
// in from below the screen, hop on every press and pulse from 3 s after the fly-in.
#include "core/Effects.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "core/SettingsKeys.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "scenes/title/MainMenu.h"

namespace {

// Resting places as fractions of the visible size. The loaders negate the heights to start the
// menus below the screen: at a height of 1104, a toggle starts at -331.2 and comes to rest at
// 331.2.
constexpr float kSoundX = 0.892f;
constexpr float kMusicX = 0.1f;
constexpr float kRateX = 0.7584f;
constexpr float kRemoveAdsX = 0.24f;
constexpr float kToggleY = 0.30f;
constexpr float kWideButtonY = 0.21f;
constexpr float kHop = 0.02f;

// A stored true means silence. A key that was never written reads as false, so a first run shows
// the "on" buttons.
bool muted(const char* key) { return engine::UserDefault::getInstance().getBoolForKey(key, false); }

}  // namespace

// Gives the button a menu of its own, so that moving the menu moves just that button. The menu is
// handed back through the reference because the hop needs it later.
engine::MenuItemImage* MainMenu::addSettingsButton(const char* picture, int tag, float x, float y,
                                                   engine::Menu*& menu) {
  engine::MenuItemImage* button = engine::MenuItemImage::create(
      picture, picture, [this](engine::Ref* sender) { MainMenuButtonClick(sender); });
  button->setTag(tag);
  menu = engine::Menu::create(button);
  menu->setPosition(at(x, y));
  addChild(menu, 5);
  return button;
}

// Stacks the on and off buttons on one spot and shows the one that matches the stored setting.
// Visibility is switched on the buttons while both menus go on moving together, so the hidden one
// is already in place when it is swapped in.
void MainMenu::loadMusicButton() {
  musicOnButton =
      addSettingsButton("MM_music_on.png", kMusicOnTag, kMusicX, -kToggleY, musicOnMenu);
  musicOffButton =
      addSettingsButton("MM_music_off.png", kMusicOffTag, kMusicX, -kToggleY, musicOffMenu);
  bool off = muted(settings_keys::kIsMute);
  musicOnButton->setVisible(!off);
  musicOffButton->setVisible(off);
}

void MainMenu::loadSoundButton() {
  soundOnButton =
      addSettingsButton("MM_sound_on.png", kSoundOnTag, kSoundX, -kToggleY, soundOnMenu);
  soundOffButton =
      addSettingsButton("MM_sound_off.png", kSoundOffTag, kSoundX, -kToggleY, soundOffMenu);
  bool off = muted(settings_keys::kIsSoundMute);
  soundOnButton->setVisible(!off);
  soundOffButton->setVisible(off);
}

void MainMenu::loadRateusButton() {
  rateButton = addSettingsButton("MM_rate_btn.png", kRateTag, kRateX, -kWideButtonY, rateMenu);
  // The privacy button and its panel are built here too; they take no part in the hop or the
  // pulse.
  loadPrivacyPolicyListView();
}

// Has to be the last of the settings loaders: it starts the fly-in, which uses all six menus and
// would meet a null pointer if one were still unbuilt.
void MainMenu::loadRemoveAdsButton() {
  removeAdsButton =
      addSettingsButton("MM_ads_btn.png", kRemoveAdsTag, kRemoveAdsX, -kWideButtonY, removeAdsMenu);
  runButtonsAnimation();
}

void MainMenu::runButtonsAnimation() {
  hopSettingsButtons();
  // The fly-in takes 1 s, so the menus have been at rest for about 2 s when the pulse begins.
  scheduleOnce([this](float) { loadBounceEffects(); }, 3.0f, "loadBounceEffects");
}

// Both targets are absolute and the first is approached from wherever the menu stands. The same
// call therefore serves as the long fly-in from below and as the small hop from rest, which rises
// 22.08 on a height of 1104.
void MainMenu::moveButton(engine::Menu* menu, float ax, float ay, float bx, float by) {
  menu->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, at(ax, ay)),
                                           engine::MoveTo::create(0.5f, at(bx, by))));
}

void MainMenu::hopSettingsButtons() {
  moveButton(soundOnMenu, kSoundX, kToggleY + kHop, kSoundX, kToggleY);
  moveButton(soundOffMenu, kSoundX, kToggleY + kHop, kSoundX, kToggleY);
  moveButton(musicOnMenu, kMusicX, kToggleY + kHop, kMusicX, kToggleY);
  moveButton(musicOffMenu, kMusicX, kToggleY + kHop, kMusicX, kToggleY);
  moveButton(rateMenu, kRateX, kWideButtonY + kHop, kRateX, kWideButtonY);
  moveButton(removeAdsMenu, kRemoveAdsX, kWideButtonY + kHop, kRemoveAdsX, kWideButtonY);
}

void MainMenu::loadBounceEffects() {
  // The pulse runs on the buttons and the hop on their menus, so the two can overlap without
  // driving the same node. Hidden toggles pulse as well and are in motion when they appear.
  for (engine::MenuItemImage* button :
       {musicOnButton, musicOffButton, soundOnButton, soundOffButton, rateButton, removeAdsButton})
    button->runAction(effects::bouncePulse(0.8f));
}

// Carries out a settings press after MainMenuButtonClick has played the click and started the hop.
// The tag names the state shown on the pressed button, so pressing "on" switches off.
void MainMenu::settingsButtonClicked(int tag) {
  engine::UserDefault& settings = engine::UserDefault::getInstance();
  switch (tag) {
    case kSoundOnTag:
      settings.setBoolForKey(settings_keys::kIsSoundMute, true);
      soundOnButton->setVisible(false);
      soundOffButton->setVisible(true);
      effects::fireBurst(balloonBurst, at(kSoundX, kToggleY));
      break;
    case kSoundOffTag:
      settings.setBoolForKey(settings_keys::kIsSoundMute, false);
      soundOnButton->setVisible(true);
      soundOffButton->setVisible(false);
      effects::fireBurst(balloonBurst, at(kSoundX, kToggleY));
      break;
    case kMusicOnTag:
      settings.setBoolForKey(settings_keys::kIsMute, true);
      Music::stopBackgroundMusic();
      engine::log("background music stoped");
      musicOnButton->setVisible(false);
      musicOffButton->setVisible(true);
      effects::fireBurst(balloonBurst, at(kMusicX, kToggleY));
      break;
    case kMusicOffTag:
      // The flag is cleared before the music starts, so anything that reads the setting during the
      // call finds it already updated.
      settings.setBoolForKey(settings_keys::kIsMute, false);
      Music::playBackgrongInGameMusic();
      musicOnButton->setVisible(true);
      musicOffButton->setVisible(false);
      effects::fireBurst(balloonBurst, at(kMusicX, kToggleY));
      break;
    case kRateTag:
      Music::playClickSound();
      SessionManager::getSharedInstance()->loadReviewDialogueBoxForced();
      effects::fireBurst(balloonBurst, at(kRateX, kWideButtonY));
      break;
    case kRemoveAdsTag:
      // Nothing is for sale: the button only answers the press.
      Music::playClickSound();
      effects::fireBurst(balloonBurst, at(kRemoveAdsX, kWideButtonY));
      break;
    case kPrivacyTag:
      Music::playClickSound();
      // The panel was built once with the buttons; opening and closing it just flips its
      // visibility.
      privacyPanel->setVisible(true);
      break;
    case kPrivacyCloseTag:
      Music::playClickSound();
      privacyPanel->setVisible(false);
      break;
    default:
      break;
  }
}
