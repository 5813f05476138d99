#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace pb;

// Every index once, whatever the number of workers (none: all on the calling thread).
TEST(WorkerPool, ForEachRunsEveryIndexOnceWithAnyNumberOfWorkers) {
  for (int workers : {0, 1, 3}) {
    WorkerPool pool(workers);
    for (int count : {0, 1, 2, 7, 1000}) {
      std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
      pool.ForEach(count, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << workers << " workers, " << i;
    }
    // Rows in pieces: each row in exactly one piece, the pieces within bounds.
    for (int rows : {1, 3, 64, 333}) {
      std::vector<std::atomic<int>> seen(static_cast<size_t>(rows));
      pool.ForRows(256, rows, [&](int begin, int end) {
        ASSERT_LE(0, begin);
        ASSERT_LT(begin, end);
        ASSERT_LE(end, rows);
        for (int y = begin; y < end; ++y) seen[static_cast<size_t>(y)].fetch_add(1);
      });
      for (int y = 0; y < rows; ++y) ASSERT_EQ(seen[static_cast<size_t>(y)].load(), 1) << rows << " rows";
    }
  }
}

TEST(WorkerPool, AFailedCallIsThrownToTheCallerAfterTheOthersRan) {
  WorkerPool pool(3);
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.ForEach(64,
                            [&](int i) {
                              ran.fetch_add(1);
                              if (i == 5) throw std::runtime_error("bad piece");
                            }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 64);
  // The pool still works after it.
  std::atomic<int> again{0};
  pool.ForEach(10, [&](int) { again.fetch_add(1); });
  EXPECT_EQ(again.load(), 10);
}

// A posted job that itself spreads work over the pool, with every worker busy with such a
// job: each does the work on its own thread rather than wait for a worker that never comes.
TEST(WorkerPool, NestedWorkFromBusyWorkersNeverStalls) {
  WorkerPool pool(2);
  std::atomic<int> pieces{0};
  for (int job = 0; job < 6; ++job)
    pool.Post([&] { pool.ForEach(50, [&](int) { pieces.fetch_add(1); }); });
  pool.Drain();
  EXPECT_EQ(pieces.load(), 300);
}

TEST(WorkerPool, PostedJobsAllRunBeforeDrainReturns) {
  for (int workers : {0, 3}) {
    WorkerPool pool(workers);
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i) pool.Post([&] { ran.fetch_add(1); });
    pool.Post([] { throw std::runtime_error("a failed job ends quietly"); });
    pool.Drain();
    EXPECT_EQ(ran.load(), 100) << workers << " workers";
  }
}
