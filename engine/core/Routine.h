#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace pb {

struct RoutineTask;

// A timed, resumable routine: a C++20 coroutine owned by a Behaviour and resumed by the
// runtime once per frame, in the "delayed calls and routines" phase, after Update.
//
//   Routine Blink() {
//     co_await Seconds{0.5f};          // game time
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//     co_await Fade();                 // runs another routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first suspension when started (or when awaited).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Frame, Seconds, Until };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    Wait wait = Wait::None;
    std::int64_t waitFrame = 0;
    double resumeAt = 0.0;
    std::function<bool()> until;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it to its end before the awaiting routine goes on.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }
  ChildAwaiter operator co_await() & noexcept { return {handle_}; }

 private:
  Handle handle_;
};

// Resume in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resume once `seconds` of game time have passed (scaled by the time scale).
struct Seconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resume in the first routine phase in which the predicate holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Handle to a started routine, for stopping it or waiting for it.
class RoutineId {
 public:
  RoutineId() = default;
  explicit RoutineId(std::uint64_t value) : value_(value) {}
  std::uint64_t value() const { return value_; }
  explicit operator bool() const { return value_ != 0; }
  bool operator==(const RoutineId&) const = default;

 private:
  std::uint64_t value_ = 0;
};

}  // namespace pb
