#include "engine/base/WorkerPool.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#endif

namespace engine {

namespace {

#if defined(__linux__)
// Linux gives each thread a niceness of its own. Ten steps nicer weighs about a tenth beside the
// threads that draw, so on a machine with few cores a frame keeps its time while pictures decode.
constexpr int kBackgroundNiceness = 10;
constexpr int kNicest = 19;

void lowerThisThreadsPriority() {
  auto self = static_cast<id_t>(gettid());
  errno = 0;
  int now = getpriority(PRIO_PROCESS, self);
  if (errno == 0) setpriority(PRIO_PROCESS, self, std::min(now + kBackgroundNiceness, kNicest));
}
#else
// Elsewhere threads share their process's priority.
void lowerThisThreadsPriority() {}
#endif

// A WebAssembly build without threads cannot start one: its pools run everything on the caller.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kCanStartThreads = false;
#else
constexpr bool kCanStartThreads = true;
#endif

}  // namespace

WorkerPool::WorkerPool(size_t workers, Priority priority)
    : wanted_(kCanStartThreads ? workers : 0), priority_(priority) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::run(size_t parts, const std::function<void(size_t)>& part) {
  if (parts == 0) return;
  if (parts > 1) startWorkers();
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &part;
  parts_ = parts;
  next_ = 0;
  unfinished_ = parts;
  if (parts > 1) wake_.notify_all();
  runParts(lock);
  done_.wait(lock, [this] { return unfinished_ == 0; });
  job_ = nullptr;
}

void WorkerPool::startWorkers() {
  if (workers_.size() == wanted_) return;
  workers_.reserve(wanted_);
  while (workers_.size() < wanted_) workers_.emplace_back([this] { work(); });
}

void WorkerPool::post(std::function<void()> job) {
  if (wanted_ == 0) {
    job();
    return;
  }
  startWorkers();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    background_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::runParts(std::unique_lock<std::mutex>& lock) {
  while (job_ && next_ < parts_) {
    size_t index = next_++;
    const std::function<void(size_t)>& part = *job_;
    lock.unlock();
    part(index);
    lock.lock();
    if (--unfinished_ == 0) done_.notify_all();
  }
}

void WorkerPool::work() {
  if (priority_ == Priority::Background) lowerThisThreadsPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return stopping_ || (job_ && next_ < parts_) || !background_.empty();
    });
    if (job_ && next_ < parts_) {
      runParts(lock);
    } else if (!background_.empty()) {
      std::function<void()> job = std::move(background_.front());
      background_.pop_front();
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    } else {
      return;
    }
  }
}

}  // namespace engine
