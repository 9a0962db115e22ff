// AdMob as the game sees it, simulated on the worker: placements load for a fixed number of frames
// and are then available; a banner shows once loaded and asked to, and refreshes by itself; an
// interstitial shows once and must be loaded again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/NetworkContext.h"

namespace ads {

class SimulatedAdMob {
 public:
  explicit SimulatedAdMob(NetworkContext& context) : context_(context) {}

  void init(std::map<std::string, AdMobUnit> units, const AudienceFlags& flags);
  void cache(const std::string& name, const AudienceFlags& flags);
  void show(const std::string& name, const AudienceFlags& flags);
  void hide(const std::string& name, const AudienceFlags& flags);
  bool isAvailable(const std::string& name) const;
  void advanceFrame();
  // The banners on screen now.
  std::vector<ShownAd> visibleBanners() const;
  void reset();

 private:
  enum class State { Loading, Available, Showing };
  struct Placement {
    State state = State::Loading;
    bool banner = false;
    bool visible = false;
    int framesLeft = 0;  // loading, or until a banner's next refresh
    AudienceFlags flags;
    ShownAd ad;
  };

  void finishLoading(const std::string& name, Placement& p);
  void raiseReceived(const std::string& name);

  NetworkContext& context_;
  bool initialized_ = false;
  std::map<std::string, AdMobUnit> units_;
  std::map<std::string, Placement> placements_;
};

}  // namespace ads
