// How long the simulated networks take, in frames of 1/60 s. Fixed, so every run is the same.
#pragma once

namespace ads {

inline constexpr int kBannerLoadFrames = 30;
inline constexpr int kInterstitialLoadFrames = 60;
inline constexpr int kChartboostCacheFrames = 45;
inline constexpr int kUnityFirstReadyFrames = 90;
inline constexpr int kUnityReloadFrames = 60;
// A loaded banner receives a fresh ad this often, as AdMob's banners refresh by themselves.
inline constexpr int kBannerRefreshFrames = 60 * 60;
// A full-screen ad with no one to close it (headless) closes itself after this long.
inline constexpr int kFullScreenAutoCloseFrames = 30;

}  // namespace ads
