// The listener each plug-in delivers its events to. Main thread only. Shared pointers, so that a
// handler may install a new listener while it runs.
#pragma once

#include <memory>

#include "ads/AdMobListenerInterface.h"
#include "ads/ChartboostListenerInterface.h"
#include "ads/ReviewListenerInterface.h"
#include "ads/UnityAdsListenerInterface.h"

namespace ads {

struct ListenerSet {
  std::shared_ptr<AdMobListenerInterface> admob;
  std::shared_ptr<ChartboostListenerInterface> chartboost;
  std::shared_ptr<UnityAdsListenerInterface> unityAds;
  std::shared_ptr<ReviewListenerInterface> review;
};

}  // namespace ads
