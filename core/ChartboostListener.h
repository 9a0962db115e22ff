// Hears Chartboost: agrees to every display; nothing else needs an answer.
#pragma once

#include "ads/ChartboostListenerInterface.h"

// Has no fields, so one object can serve any number of placements and events may reach it in any
// order.
class ChartboostListener : public ads::ChartboostListenerInterface {
 public:
  void onChartboostCached(const std::string& name) override;
  // The only method that returns something; the answer does not depend on `name`.
  bool onChartboostShouldDisplay(const std::string& name) override;
  void onChartboostDisplay(const std::string& name) override;
  void onChartboostDismiss(const std::string& name) override;
  void onChartboostClose(const std::string& name) override;
  void onChartboostClick(const std::string& name) override;
  // `amount` is ignored, so nothing is granted to the player from here.
  void onChartboostReward(const std::string& name, int amount) override;
  void onChartboostFailedToLoad(const std::string& name, ads::ChartboostLoadError error) override;
  void onChartboostFailToRecordClick(const std::string& name,
                                     ads::ChartboostClickError error) override;
  void onChartboostConfirmation() override;
  void onChartboostCompleteStore() override;
};
