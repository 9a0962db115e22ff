/*
 * Workers sleep on one condition until a task or the stop flag arrives, and run tasks outside the
 * lock so that they overlap.
 */
#include "tools/assetgen/ThreadPool.h"

#include <algorithm>

namespace assetgen {

ThreadPool::ThreadPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
  {
    // Stopping does not drop queued tasks: a worker leaves only once the queue is empty, so the
    // joins wait for all of them.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  hasTask_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ThreadPool::submit(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  hasTask_.notify_one();
}

void ThreadPool::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  allDone_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      hasTask_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      // Counted under the same lock as the pop, or wait() could see an empty queue while this task
      // had yet to run.
      ++running_;
    }
    task();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
      if (tasks_.empty() && running_ == 0) allDone_.notify_all();
    }
  }
}

}  // namespace assetgen
