// The thread the simulated ad networks live on, as the real plug-ins run their networking off the
// main thread. Jobs run one at a time in the order they were posted.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ads {

class AdWorker {
 public:
  AdWorker();
  // Finishes the jobs already posted, then ends the thread.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void post(std::function<void()> job);
  // Returns once every job posted so far has run.
  void waitIdle();
  // Runs `job` on the worker and returns its result.
  template <class F>
  auto call(F job) -> decltype(job()) {
    decltype(job()) result{};
    post([&] { result = job(); });
    waitIdle();
    return result;
  }
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  uint64_t posted_ = 0;
  uint64_t done_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ads
