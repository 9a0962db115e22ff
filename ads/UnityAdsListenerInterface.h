// What Unity Ads tells the game about its placements. Delivered on the main thread.
#pragma once

#include <string>

namespace ads {

// Holds the states, errors and results that placements report, and the callbacks that carry them;
// a listener must implement every callback, even those it ignores, because all are pure virtual.
enum class UnityAdsPlacementState { Ready, NotAvailable, Disabled, Waiting, NoFill };
enum class UnityAdsError { NotInitialized, InitializeFailed, InvalidArgument, ShowError, Internal };
enum class UnityAdsFinishState { Error, Skipped, Completed };

class UnityAdsListenerInterface {
 public:
  // Virtual because the installed listener is owned, and so destroyed, through a pointer to this
  // interface.
  virtual ~UnityAdsListenerInterface() = default;
  virtual void unityAdsDidClick(const std::string& placement) = 0;
  virtual void unityAdsPlacementStateChanged(const std::string& placement,
                                             UnityAdsPlacementState oldState,
                                             UnityAdsPlacementState newState) = 0;
  virtual void unityAdsReady(const std::string& placement) = 0;
  virtual void unityAdsDidError(UnityAdsError error, const std::string& message) = 0;
  virtual void unityAdsDidStart(const std::string& placement) = 0;
  // The placement is the name that was passed to show, so it is empty for the default one.
  virtual void unityAdsDidFinish(const std::string& placement, UnityAdsFinishState state) = 0;
};

}  // namespace ads
