#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

}  // namespace
