// What AdMob tells the game about its placements. Delivered on the main thread.
#pragma once

#include <string>

namespace ads {

class AdMobListenerInterface {
 public:
  virtual ~AdMobListenerInterface() = default;
  virtual void adViewDidReceiveAd(const std::string& name) = 0;
  virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                 const std::string& message) = 0;
  virtual void adViewWillPresentScreen(const std::string& name) = 0;
  virtual void adViewDidDismissScreen(const std::string& name) = 0;
  virtual void adViewWillDismissScreen(const std::string& name) = 0;
  virtual void adViewWillLeaveApplication(const std::string& name) = 0;
  virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

}  // namespace ads
