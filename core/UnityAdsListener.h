// Hears Unity Ads: notes in the log when a video starts; nothing else needs an answer.
#pragma once

#include "ads/UnityAdsListenerInterface.h"

class UnityAdsListener : public ads::UnityAdsListenerInterface {
 public:
  void unityAdsDidClick(const std::string& placement) override;
  void unityAdsPlacementStateChanged(const std::string& placement,
                                     ads::UnityAdsPlacementState oldState,
                                     ads::UnityAdsPlacementState newState) override;
  void unityAdsReady(const std::string& placement) override;
  void unityAdsDidError(ads::UnityAdsError error, const std::string& message) override;
  void unityAdsDidStart(const std::string& placement) override;
  void unityAdsDidFinish(const std::string& placement, ads::UnityAdsFinishState state) override;
};
