// A few threads that run the parts of one job side by side: run(n, part) calls part(0) ..
// part(n-1), spread over the workers and the calling thread, and returns when all have finished.
// Parts must not touch each other's data. Between such jobs the workers take background jobs
// (post), in the order they came; a pool that goes finishes the ones still queued first. With no
// workers, or on a build that cannot start threads, everything runs on the calling thread. One
// thread owns the pool and calls run and post.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  enum class Priority {
    Normal,
    // Below the threads that draw: work that may take a few frames longer, never a frame's time.
    Background,
  };
  explicit WorkerPool(size_t workers, Priority priority = Priority::Normal);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Workers plus the calling thread.
  size_t getThreadCount() const { return wanted_ + 1; }
  void run(size_t parts, const std::function<void(size_t part)>& part);
  // Runs `job` on a worker some time from now (at once on the calling thread without workers).
  void post(std::function<void()> job);

 private:
  void startWorkers();
  void work();
  // Takes and runs parts of the current job until none is left.
  void runParts(std::unique_lock<std::mutex>& lock);

  size_t wanted_;
  Priority priority_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(size_t)>* job_ = nullptr;
  size_t parts_ = 0;
  size_t next_ = 0;
  size_t unfinished_ = 0;
  std::deque<std::function<void()>> background_;
  bool stopping_ = false;
};

}  // namespace engine
