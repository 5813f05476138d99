#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pb {

// A few threads for pure CPU work that touches nothing of a runtime: painting art and
// synthesizing sound while a scene is built and the window opens. Phones have four to eight
// cores and the main thread is busy opening the window then, so the program's pool keeps at
// most three workers; whoever waits on the pool works too.
//
// Work given to the pool must own or only read what it touches: ForEach's calls each write
// their own part of a result, so the result is the same whatever the number of threads (none
// at all included). Safe to use from any thread, workers included (a worker that waits on
// ForEach does the work itself when the others are busy, so nesting never stalls).
class WorkerPool {
 public:
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The program's pool: min(hardware threads - 1, 3) workers, made on first use. PB_WORKERS
  // asks for another number (0: everything on the calling thread).
  static WorkerPool& Shared();
  // Replaces the program's pool with one of `workers` threads once the present one has run
  // what it was given; for tests and benchmarks that compare thread counts.
  static void ResizeShared(int workers);
  // Stops the program's pool for good: the jobs not yet begun are dropped, those running
  // finished, and from then on everything runs on the calling thread. A program calls it on
  // its way out of main, before any static is destroyed: work made ahead may read statics
  // first made after the pool was (which the pool's own stop at exit would come too late for).
  static void StopShared();

  int workers() const { return static_cast<int>(threads_.size()); }

  // Calls body(i) for every i in [0, count), spread over the workers and the calling thread,
  // and returns once all have run. The first exception a call throws is thrown here (the
  // other calls still run).
  void ForEach(int count, const std::function<void(int)>& body);
  // The same over [0, count) in pieces of about `grain` (at least 1) at a time: body(begin, end).
  void ForRanges(int count, int grain, const std::function<void(int, int)>& body);
  // ForRanges over the rows of a picture `width` pixels wide: pieces of a few thousand pixels
  // at least (a smaller one costs more to hand over than to paint), about four per thread.
  void ForRows(int width, int rows, const std::function<void(int, int)>& body);
  // Runs `job` on a worker as soon as one is free (at once on the calling thread when the pool
  // has none). Its exceptions are dropped; a job that must report keeps its own result.
  void Post(std::function<void()> job);
  // Returns once every job posted so far has run.
  void Drain();

 private:
  void Work();
  // Drops the jobs not yet begun and waits for those running; the pool then runs everything
  // on the calling thread. For the program's pool as the program exits.
  void StopForExit();
  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_;      // a job was queued, or the pool ends
  std::condition_variable finished_;  // a job ended
  std::deque<std::function<void()>> jobs_;
  std::atomic<int> queued_{0};  // jobs_.size(), for workers that look without the lock
  int running_ = 0;             // jobs taken off the queue and not yet ended
  int sleeping_ = 0;            // workers waiting on wake_
  bool ending_ = false;
};

// A result worked out on a worker ahead of the moment it is needed. Get() hands it over: it
// waits for a worker that has begun it, or works it out on the calling thread when none has
// yet (so a busy pool never makes the caller wait for a worker that is still to come).
template <class T>
class WorkAhead {
 public:
  WorkAhead(WorkerPool& pool, std::function<T()> work) : state_(std::make_shared<State>()) {
    state_->work = std::move(work);
    pool.Post([state = state_] { state->RunIfFirst(); });
  }
  T Get() {
    state_->RunIfFirst();
    std::unique_lock<std::mutex> hold(state_->lock);
    state_->done.wait(hold, [&] { return state_->result.has_value() || state_->failure; });
    if (state_->failure) std::rethrow_exception(state_->failure);
    return std::move(*state_->result);
  }

 private:
  struct State {
    std::function<T()> work;
    std::atomic<bool> begun{false};
    std::mutex lock;
    std::condition_variable done;
    std::optional<T> result;
    std::exception_ptr failure;
    void RunIfFirst() {
      if (begun.exchange(true)) return;
      std::optional<T> made;
      std::exception_ptr failed;
      try {
        made.emplace(work());
      } catch (...) {
        failed = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> hold(lock);
        result = std::move(made);
        failure = failed;
      }
      done.notify_all();
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace pb
