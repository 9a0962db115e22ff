// The simulated networks' stock of ads. Each network serves its creatives in turn, skipping those
// the request's audience flags rule out.
#pragma once

#include <map>
#include <string>

#include "ads/AdTypes.h"

namespace ads {

class AdInventory {
 public:
  // The next creative of `network` that suits `flags`.
  ShownAd serve(Network network, const std::string& placement, const AudienceFlags& flags);
  void reset() { cursors_.clear(); }

 private:
  std::map<Network, size_t> cursors_;
};

}  // namespace ads
