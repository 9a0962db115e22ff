/*
 * Answers yes whenever asked whether to display and lets the other events pass without effect,
 * keeping no state between calls.
 */
#include "core/ChartboostListener.h"

void ChartboostListener::onChartboostCached(const std::string&) {}
// The one reply with an effect: true lets the display go ahead, whatever the placement's name,
// where false would hold it back.
bool ChartboostListener::onChartboostShouldDisplay(const std::string&) { return true; }
void ChartboostListener::onChartboostDisplay(const std::string&) {}
void ChartboostListener::onChartboostDismiss(const std::string&) {}
void ChartboostListener::onChartboostClose(const std::string&) {}
void ChartboostListener::onChartboostClick(const std::string&) {}
void ChartboostListener::onChartboostReward(const std::string&, int) {}
void ChartboostListener::onChartboostFailedToLoad(const std::string&, ads::ChartboostLoadError) {}
void ChartboostListener::onChartboostFailToRecordClick(const std::string&,
                                                       ads::ChartboostClickError) {}
void ChartboostListener::onChartboostConfirmation() {}
void ChartboostListener::onChartboostCompleteStore() {}
