// The page has one thread. The simulated ad networks' jobs run on it, one at a time in the order
// they were posted: a job posted while none runs runs at once, and one posted by a running job
// runs right after it. So every job posted from the game has run when post() returns.
#include "ads/AdWorker.h"

namespace ads {

AdWorker::AdWorker() = default;

AdWorker::~AdWorker() = default;

void AdWorker::post(std::function<void()> job) {
  jobs_.push_back(std::move(job));
  ++posted_;
  if (posted_ - done_ > 1) return;
  run();
}

void AdWorker::waitIdle() {}

void AdWorker::run() {
  while (!jobs_.empty()) {
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    job();
    ++done_;
  }
}

}  // namespace ads
