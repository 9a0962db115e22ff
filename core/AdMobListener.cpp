/*
 * Logs ad events and, for three placement names, calls back into ads::AdMob: "home" is shown on
 * arrival, while "gameover" and "rewarded" are cached again as their screen is about to close. The
 * methods share no state.
 */
#include "core/AdMobListener.h"

#include "ads/AdMob.h"
#include "engine/base/Log.h"

void AdMobListener::adViewDidReceiveAd(const std::string& name) {
  engine::logLine("Entered in adViewDidReceiveAd");
  // Other placements are not shown from here when they arrive.
  if (name == "home") ads::AdMob::show("home");
}

void AdMobListener::adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) {
  engine::logLine("Entered in adViewDidFailToReceiveAdWithError");
}

void AdMobListener::adViewWillPresentScreen(const std::string&) {
  engine::logLine("Entered in adViewWillPresentScreen");
}

void AdMobListener::adViewDidDismissScreen(const std::string&) {
  engine::logLine("Entered in adViewDidDismissScreen");
}

void AdMobListener::adViewWillDismissScreen(const std::string& name) {
  engine::logLine("Entered in adViewWillDismissScreen");
  // The reload belongs to the will-dismiss event; adViewDidDismissScreen only logs.
  if (name == "gameover") ads::AdMob::cache("gameover");
  if (name == "rewarded") ads::AdMob::cache("rewarded");
}

void AdMobListener::adViewWillLeaveApplication(const std::string&) {
  engine::logLine("Entered in adViewWillLeaveApplication");
}

void AdMobListener::reward(const std::string&, const std::string&, double) {
  engine::logLine("Entered in reward");
}
