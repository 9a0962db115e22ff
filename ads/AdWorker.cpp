/*
 * Runs posted jobs on one thread, with the queue, both counters and the stop flag guarded by a
 * single mutex.
 */
#include "ads/AdWorker.h"

namespace ads {

AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AdWorker::post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.notify_one();
}

void AdWorker::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Fixed on entry, so later posts do not prolong the wait. Must not be called from a job, which
  // counts as done only after it returns.
  uint64_t target = posted_;
  idle_.wait(lock, [&] { return done_ >= target; });
}

void AdWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Released while the job runs, so a job can post another without deadlock.
    lock.unlock();
    job();
    lock.lock();
    ++done_;
    idle_.notify_all();
  }
}

}  // namespace ads
