/*
 * Owns the single session record and forwards the ad and rating prompt calls of the screens. The
 * first getSharedInstance creates the record, sets the starting choices, allocates the four lists
 * and asks for the rating prompt. Later calls return the same record, so screens share state by
 * writing its public fields.
 */
#include "core/SessionManager.h"

#include <memory>
#include <type_traits>

#include "ads/AdMob.h"
#include "ads/Chartboost.h"
#include "ads/Review.h"
#include "ads/UnityAds.h"
#include "core/AdMobListener.h"
#include "core/ChartboostListener.h"
#include "core/ReviewListener.h"
#include "core/UnityAdsListener.h"
#include "engine/base/Log.h"

namespace {

// No member initialisers: a value-initialised record starts with every byte zero.
static_assert(std::is_trivial_v<SessionManager>);

SessionManager* instance = nullptr;

}  // namespace

SessionManager* SessionManager::getSharedInstance() {
  if (instance) return instance;
  // The parentheses matter: they zero the whole record, and adCounter relies on that because
  // initializeValues does not set it.
  instance = new SessionManager();
  // The pointer is already stored here, so a getSharedInstance call made during the set-up gets
  // this record instead of starting another.
  instance->initializeValues();
  return instance;
}

void SessionManager::destroyInstanceForTests() {
  if (!instance) return;
  // The record has a trivial destructor, so its lists must be deleted by hand.
  delete instance->placedSweets;
  delete instance->placedFunnies;
  delete instance->placedLetters;
  delete instance->placedItems;
  delete instance;
  instance = nullptr;
}

void SessionManager::initializeValues() {
  shape = 1;
  stick = 1;
  flavour = 6;
  letterItem = 1;
  funnyItem = 1;
  sweetItem = 1;
  theme = 1;
  spareBarActive = false;
  sweetBarActive = false;
  letterBarActive = false;
  funnyBarActive = false;
  itemPicked = false;
  eatingMode = false;
  placedSweets = new engine::RefArray<engine::Ref>();
  placedFunnies = new engine::RefArray<engine::Ref>();
  placedLetters = new engine::RefArray<engine::Ref>();
  placedItems = new engine::RefArray<engine::Ref>();
  spareNumber = 1;
  selectedItem = nullptr;
  itemBarShown = false;
  // Creating the record therefore also calls the rating prompt, in its unforced form.
  loadReviewDialogueBox();
}

void SessionManager::loadAdmobBanner() {
  engine::logLine("AdmobBanner Called : SessionManager");
  ads::AdMob::cache("home");
  ads::AdMob::show("home");
  // Each call makes a new listener and gives up its ownership to the ad library.
  ads::AdMob::setListener(std::make_unique<AdMobListener>());
}

void SessionManager::hideAdmobBanner() {
  if (!ads::AdMob::isAvailable("home")) return;
  ads::AdMob::hide("home");
  engine::logLine("AdmobBanner Removed: SessionManager");
}

void SessionManager::showAdmobBanner() {
  ads::AdMob::show("home");
  engine::logLine("AdmobBanner Showed: SessionManager");
}

void SessionManager::loadAdmobInterstatial() {
  engine::logLine("AdmobInter Called : SessionManager");
  ads::AdMob::cache("next_level");
  ads::AdMob::show("next_level");
  ads::AdMob::setListener(std::make_unique<AdMobListener>());
}

void SessionManager::loadChartboost() {
  engine::logLine("Chartboost Called : SessionManager");
  ads::Chartboost::cache(ads::Chartboost::kDefaultLocation);
  ads::Chartboost::show(ads::Chartboost::kDefaultLocation);
  ads::Chartboost::setListener(std::make_unique<ChartboostListener>());
}

void SessionManager::loadUnityAds() {
  engine::logLine("UnityAds Called : SessionManager");
  // When no video is ready nothing is shown, yet the step in loadAd is still used up.
  if (ads::UnityAds::isReady(ads::UnityAds::kDefaultPlacement))
    ads::UnityAds::show(ads::UnityAds::kDefaultPlacement);
  ads::UnityAds::setListener(std::make_unique<UnityAdsListener>());
}

void SessionManager::loadReviewDialogueBox() {
  ads::Review::show(false);
  ads::Review::setListener(std::make_unique<ReviewListener>());
}

void SessionManager::loadReviewDialogueBoxForced() {
  ads::Review::show(true);
  ads::Review::setListener(std::make_unique<ReviewListener>());
}

void SessionManager::loadAd() {
  // Counts from 0: calls 5, 9 and 12 ask for an ad, the twelfth sets the counter back to 0, and
  // the next Unity Ads request comes on call 17.
  ++adCounter;
  if (adCounter == 5) loadUnityAds();
  if (adCounter == 9) loadChartboost();
  if (adCounter == 12) {
    loadAdmobInterstatial();
    adCounter = 0;
  }
  // Runs after the reset, so the twelfth step logs 0.
  engine::log("ad count = %d", adCounter);
}
