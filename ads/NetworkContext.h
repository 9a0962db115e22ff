// What the simulated networks share on the worker: the frame count, the log of requests as they
// arrived, the ad stock, the full-screen slot and the way back to the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdInventory.h"
#include "ads/AdTypes.h"
#include "ads/EventQueue.h"
#include "ads/FullScreenSlot.h"

namespace ads {

struct NetworkContext {
  explicit NetworkContext(EventQueue& queue) : events(queue) {}

  void record(Network network, AdOp op, const std::string& placement, const AudienceFlags& flags) {
    requests.push_back({network, op, placement, flags, frame});
  }

  EventQueue& events;
  uint64_t frame = 0;
  std::vector<NetworkRequest> requests;
  AdInventory inventory;
  FullScreenSlot slot;
};

}  // namespace ads
