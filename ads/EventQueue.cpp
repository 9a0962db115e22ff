/*
 * Collects events under a mutex and hands over the whole batch by swap, so the caller can run them
 * after the lock is released.
 */
#include "ads/EventQueue.h"

namespace ads {

void EventQueue::push(MainThreadEvent event) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<MainThreadEvent> EventQueue::takeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<MainThreadEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace ads
