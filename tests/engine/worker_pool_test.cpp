#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Cpus.h"
#include "engine/base/WorkerPool.h"

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>

#include "tests/support/OneProcessor.h"
#endif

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

#if defined(__linux__)
int niceness() { return testsupport::threadNiceness(gettid()); }

// Decoding pictures must not take a frame's time from the threads that draw it: background
// workers run ten steps nicer than the thread that made their pool, fork-join parts included;
// a normal pool's workers keep its niceness.
TEST(WorkerPoolTest, BackgroundWorkersRunNicerThanTheirCaller) {
  int caller = niceness();
  struct Case {
    WorkerPool::Priority priority;
    int expected;
  };
  for (const Case& c : {Case{WorkerPool::Priority::Normal, caller},
                        Case{WorkerPool::Priority::Background, std::min(caller + 10, 19)}}) {
    SCOPED_TRACE(static_cast<int>(c.priority));
    std::atomic<int> posted{-100};
    std::atomic<int> partsOffCaller{0};
    std::atomic<int> wrongParts{0};
    std::thread::id self = std::this_thread::get_id();
    {
      WorkerPool pool(2, c.priority);
      pool.post([&] { posted = niceness(); });
      pool.run(16, [&](size_t) {
        if (std::this_thread::get_id() == self) return;
        ++partsOffCaller;
        if (niceness() != c.expected) ++wrongParts;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
    }
    EXPECT_EQ(posted.load(), c.expected);
    EXPECT_EQ(wrongParts.load(), 0) << "of " << partsOffCaller.load() << " parts on workers";
    EXPECT_EQ(niceness(), caller) << "the caller keeps its own";
  }
}

// Confined to fewer processors than the machine has (a container's share, taskset), the process
// counts those it may use, so its pools do not start more threads than can run.
TEST(UsableCpuCountTest, CountsTheProcessorsThisProcessMayRunOn) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(engine::usableCpuCount(), static_cast<size_t>(CPU_COUNT(&all)));

  size_t confined = 0;
  {
    testsupport::OneProcessor one;
    ASSERT_TRUE(one.held());
    confined = engine::usableCpuCount();
  }
  EXPECT_EQ(confined, 1u);
}
#endif

}  // namespace
