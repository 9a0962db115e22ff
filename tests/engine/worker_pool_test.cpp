#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"

using engine::WorkerPool;

namespace {

// Every part runs exactly once, whatever the number of workers and parts, job after job.
TEST(WorkerPoolTest, EveryPartRunsOnceBeforeRunReturns) {
  for (size_t workers : {0u, 1u, 3u, 7u}) {
    SCOPED_TRACE(workers);
    WorkerPool pool(workers);
    EXPECT_EQ(pool.getThreadCount(), workers + 1);
    for (size_t parts : {0u, 1u, 2u, 8u, 100u}) {
      std::vector<std::atomic<int>> runs(parts);
      pool.run(parts, [&](size_t part) { runs[part].fetch_add(1); });
      for (size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i].load(), 1) << "part " << i;
    }
  }
}

TEST(WorkerPoolTest, PartsRunSideBySide) {
  WorkerPool pool(3);
  std::atomic<int> started{0};
  std::atomic<bool> waitedInVain{false};
  // The first part waits for a second to start; run one after another, it never would.
  pool.run(4, [&](size_t) {
    ++started;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started.load() < 2 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::yield();
    if (started.load() < 2) waitedInVain = true;
  });
  EXPECT_FALSE(waitedInVain.load());
}

// Background jobs run off the calling thread, in order, while fork-join jobs still go through;
// those still queued when the pool goes are finished first.
TEST(WorkerPoolTest, BackgroundJobsRunBesideJobsAndBeforeThePoolGoes) {
  std::vector<int> order;
  std::mutex orderMutex;
  std::atomic<bool> offCaller{true};
  std::thread::id caller = std::this_thread::get_id();
  {
    WorkerPool pool(1);
    for (int i = 0; i < 50; ++i)
      pool.post([&, i] {
        if (std::this_thread::get_id() == caller) offCaller = false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back(i);
      });
    std::atomic<int> parts{0};
    pool.run(6, [&](size_t) { ++parts; });
    EXPECT_EQ(parts.load(), 6);
  }
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_TRUE(offCaller.load());

  WorkerPool alone(0);
  bool ran = false;
  alone.post([&] { ran = true; });
  EXPECT_TRUE(ran) << "with no workers a job runs at once";
}

}  // namespace
