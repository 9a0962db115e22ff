// Listener events raised by the simulated networks on the worker, waiting for the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ads {

class AdRuntime;
using MainThreadEvent = std::function<void(AdRuntime&)>;

class EventQueue {
 public:
  void push(MainThreadEvent event);
  // Everything raised so far, oldest first.
  std::vector<MainThreadEvent> takeAll();

 private:
  std::mutex mutex_;
  std::vector<MainThreadEvent> events_;
};

}  // namespace ads
