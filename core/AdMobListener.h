// Hears AdMob: shows the banner whenever a new one has arrived and reloads the placements that are
// meant to come back after they were dismissed; everything else is only logged.
#pragma once

#include "ads/AdMobListenerInterface.h"

class AdMobListener : public ads::AdMobListenerInterface {
 public:
  void adViewDidReceiveAd(const std::string& name) override;
  void adViewDidFailToReceiveAdWithError(const std::string& name,
                                         const std::string& message) override;
  void adViewWillPresentScreen(const std::string& name) override;
  void adViewDidDismissScreen(const std::string& name) override;
  void adViewWillDismissScreen(const std::string& name) override;
  void adViewWillLeaveApplication(const std::string& name) override;
  void reward(const std::string& name, const std::string& currency, double amount) override;
};
