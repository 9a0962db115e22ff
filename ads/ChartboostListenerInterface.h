// What Chartboost tells the game about its locations. Delivered on the main thread.
#pragma once

#include <string>

namespace ads {

enum class ChartboostLoadError { Internal, NetworkFailure, NoAdFound, TooManyConnections };
enum class ChartboostClickError { UriInvalid, UriUnrecognized, AgeGateFailure, Internal };

class ChartboostListenerInterface {
 public:
  virtual ~ChartboostListenerInterface() = default;
  virtual void onChartboostCached(const std::string& name) = 0;
  // Asked before a cached ad is displayed; no means it stays cached and is not shown.
  virtual bool onChartboostShouldDisplay(const std::string& name) = 0;
  virtual void onChartboostDisplay(const std::string& name) = 0;
  virtual void onChartboostDismiss(const std::string& name) = 0;
  virtual void onChartboostClose(const std::string& name) = 0;
  virtual void onChartboostClick(const std::string& name) = 0;
  virtual void onChartboostReward(const std::string& name, int amount) = 0;
  virtual void onChartboostFailedToLoad(const std::string& name, ChartboostLoadError error) = 0;
  virtual void onChartboostFailToRecordClick(const std::string& name,
                                             ChartboostClickError error) = 0;
  virtual void onChartboostConfirmation() = 0;
  virtual void onChartboostCompleteStore() = 0;
};

}  // namespace ads
