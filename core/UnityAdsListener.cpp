/*
 * Receives the Unity Ads callbacks and acts on one: the start of a video writes a fixed log line.
 * The other five have empty bodies, so neither an error nor the finish state reaches the game
 * through this listener.
 */
#include "core/UnityAdsListener.h"

#include "engine/base/Log.h"

void UnityAdsListener::unityAdsDidClick(const std::string&) {}
void UnityAdsListener::unityAdsPlacementStateChanged(const std::string&,
                                                     ads::UnityAdsPlacementState,
                                                     ads::UnityAdsPlacementState) {}
void UnityAdsListener::unityAdsReady(const std::string&) {}
void UnityAdsListener::unityAdsDidError(ads::UnityAdsError, const std::string&) {}
void UnityAdsListener::unityAdsDidStart(const std::string&) {
  engine::logLine("UnityAdsDidStart Tovalin");
}
void UnityAdsListener::unityAdsDidFinish(const std::string&, ads::UnityAdsFinishState) {}
