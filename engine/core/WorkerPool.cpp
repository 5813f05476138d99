#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace pb {

namespace {

// Three workers and the thread that waits on them: painting is spread over four cores at most.
constexpr int kMostSharedWorkers = 3;
// The fewest pixels worth handing to another thread: waking one takes some microseconds, about
// what painting a few thousand simple pixels takes.
constexpr int kLeastPixelsPerPiece = 4096;
// How long a worker that ran out of work keeps looking before it sleeps. A scene's build hands
// out pictures every few hundred microseconds, and a sleeping worker takes tens of them to
// wake (more on a busy machine), by which time the caller has painted the piece itself.
constexpr auto kLookBeforeSleeping = std::chrono::microseconds(300);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

int SharedWorkerCount() {
  if (const char* asked = std::getenv("PB_WORKERS"); asked && *asked) {
    char* end = nullptr;
    long n = std::strtol(asked, &end, 10);
    if (end && *end == '\0' && n >= 0) return static_cast<int>(std::min<long>(n, 16));
  }
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware - 1, 0, kMostSharedWorkers);
}

std::mutex& SharedLock() {
  static std::mutex lock;
  return lock;
}

// Never destroyed: a job may still run while the program's statics are torn down at exit, and
// the workers must then still have their queue and lock. (Idle workers just wait; the
// process's end takes them.)
WorkerPool*& SharedPool() {
  static WorkerPool* pool = nullptr;
  return pool;
}

// One ForEach: the indices not yet taken, those not yet done, and the first failure.
struct Batch {
  const std::function<void(int)>* body = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  std::mutex lock;
  std::condition_variable done;
  int left = 0;  // under lock
  std::exception_ptr failure;

  // Runs indices until none are left to take. `body` is only touched for a taken index, and
  // the waiting caller outlives every taken index, so a helper that starts late finds none.
  void Run() {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      std::exception_ptr failed;
      try {
        (*body)(i);
      } catch (...) {
        failed = std::current_exception();
      }
      std::lock_guard<std::mutex> hold(lock);
      if (failed && !failure) failure = failed;
      if (--left == 0) done.notify_all();
    }
  }
};

}  // namespace

WorkerPool::WorkerPool(int workers) {
  for (int i = 0; i < std::max(0, workers); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
  std::lock_guard<std::mutex> hold(SharedLock());
  if (!SharedPool()) {
    SharedPool() = new WorkerPool(SharedWorkerCount());
    // The program's statics go once it exits, and work made ahead (a standee for a board
    // whose build then failed, say) may still read some of them: the workers stop first,
    // the work not yet begun dropped, that in hand finished. Registered once the pool is
    // made, this runs before the statics made until then are destroyed; a program stops the
    // pool sooner on its way out of main, for those made later.
    static const bool stopsAtExit = std::atexit(StopShared) == 0;
    (void)stopsAtExit;
  }
  return *SharedPool();
}

void WorkerPool::StopShared() {
  // Not under the lock while it stops: the work in hand may ask for the pool.
  WorkerPool* pool = nullptr;
  {
    std::lock_guard<std::mutex> hold(SharedLock());
    pool = SharedPool();
  }
  if (pool) pool->StopForExit();
}

void WorkerPool::StopForExit() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    queued_.fetch_sub(static_cast<int>(jobs_.size()), std::memory_order_relaxed);
    jobs_.clear();
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

void WorkerPool::ResizeShared(int workers) {
  std::lock_guard<std::mutex> hold(SharedLock());
  // The old pool ends its queue before it goes (its destructor runs what was posted).
  delete SharedPool();
  SharedPool() = new WorkerPool(workers);
}

void WorkerPool::Work() {
  for (;;) {
    if (queued_.load(std::memory_order_relaxed) == 0) {
      const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
      while (queued_.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < until) Pause();
    }
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      while (!ending_ && jobs_.empty()) {
        ++sleeping_;
        wake_.wait(hold);
        --sleeping_;
      }
      if (jobs_.empty()) return;  // ending, and nothing left to run
      job = std::move(jobs_.front());
      jobs_.pop_front();
      queued_.fetch_sub(1, std::memory_order_relaxed);
      ++running_;
    }
    try {
      job();
    } catch (...) {
      // A posted job reports through its own result; a failure here must not end the worker.
    }
    {
      std::lock_guard<std::mutex> hold(lock_);
      --running_;
    }
    finished_.notify_all();
  }
}

void WorkerPool::Post(std::function<void()> job) {
  if (threads_.empty()) {
    try {
      job();
    } catch (...) {
    }
    return;
  }
  bool asleep = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    jobs_.push_back(std::move(job));
    queued_.fetch_add(1, std::memory_order_relaxed);
    asleep = sleeping_ > 0;
  }
  if (asleep) wake_.notify_one();
}

void WorkerPool::Drain() {
  std::unique_lock<std::mutex> hold(lock_);
  finished_.wait(hold, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::ForEach(int count, const std::function<void(int)>& body) {
  if (count <= 0) return;
  if (count == 1 || threads_.empty()) {
    for (int i = 0; i < count; ++i) body(i);
    return;
  }
  auto batch = std::make_shared<Batch>();
  batch->body = &body;
  batch->count = count;
  batch->left = count;
  const int helpers = std::min(workers(), count - 1);
  int asleep = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (int i = 0; i < helpers; ++i) jobs_.push_back([batch] { batch->Run(); });
    queued_.fetch_add(helpers, std::memory_order_relaxed);
    asleep = std::min(sleeping_, helpers);
  }
  // Workers still looking for work take the pieces without a wake-up.
  for (int i = 0; i < asleep; ++i) wake_.notify_one();
  batch->Run();
  std::unique_lock<std::mutex> hold(batch->lock);
  batch->done.wait(hold, [&] { return batch->left == 0; });
  if (batch->failure) std::rethrow_exception(batch->failure);
}

void WorkerPool::ForRanges(int count, int grain, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  const int pieces = (count + grain - 1) / grain;
  ForEach(pieces, [&](int piece) { body(piece * grain, std::min(count, (piece + 1) * grain)); });
}

void WorkerPool::ForRows(int width, int rows, const std::function<void(int, int)>& body) {
  if (rows <= 0) return;
  const long long pixels = static_cast<long long>(std::max(1, width)) * rows;
  const int threads = workers() + 1;
  int pieces = static_cast<int>(std::min<long long>(pixels / kLeastPixelsPerPiece, 4LL * threads));
  pieces = std::clamp(pieces, 1, rows);
  ForRanges(rows, (rows + pieces - 1) / pieces, body);
}

}  // namespace pb
