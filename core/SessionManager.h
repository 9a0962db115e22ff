// The session record: what the player chose on one screen, carried to the next, the decorating
// stage's flags and lists, and the counter of the ad rotation. One instance for the whole process,
// created on first use. It also carries the ad and rating prompt operations the screens call.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"

namespace engine {
class Sprite;
}

class SessionManager {
 public:
  static SessionManager* getSharedInstance();
  // Tests only: drops the instance so that the next getSharedInstance() starts a new one, as a
  // fresh launch of the app does. The game never calls it.
  static void destroyInstanceForTests();

  void initializeValues();

  void loadAdmobBanner();
  void hideAdmobBanner();
  void showAdmobBanner();
  void loadAdmobInterstatial();
  void loadChartboost();
  void loadUnityAds();
  void loadReviewDialogueBox();
  void loadReviewDialogueBoxForced();
  // One step of the ad rotation: Unity Ads on the fifth, Chartboost on the ninth and an AdMob
  // interstitial on the twelfth step of every twelve.
  void loadAd();

  int32_t flavour;
  int32_t shape;
  int32_t stick;
  int32_t letterItem;
  int32_t funnyItem;
  int32_t sweetItem;
  int32_t theme;
  bool spareBarActive;
  bool sweetBarActive;
  bool letterBarActive;
  bool funnyBarActive;
  bool eatingMode;
  bool itemPicked;
  bool itemBarShown;
  int32_t spareNumber;
  int32_t adCounter;
  engine::RefArray<engine::Ref>* placedSweets;
  engine::RefArray<engine::Ref>* placedFunnies;
  engine::RefArray<engine::Ref>* placedLetters;
  engine::RefArray<engine::Ref>* placedItems;
  engine::Sprite* selectedItem;

 private:
  SessionManager() = default;
};
