#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace pb {

// A headless runtime for tests and tools: time advances only when stepped, at a fixed frame
// time; input is injected; the log is captured (and not echoed unless asked).
class Harness {
 public:
  explicit Harness(std::uint64_t seed = 1, float frameSeconds = 1.0f / 60.0f)
      : runtime_(MakeOptions(seed)), frameSeconds_(frameSeconds) {}

  Runtime& runtime() { return runtime_; }
  Runtime* operator->() { return &runtime_; }

  // Registers `builder` under `name` and loads it at once.
  Scene Build(const std::string& name, SceneBuilder builder) {
    runtime_.scenes().Register(name, std::move(builder));
    return runtime_.scenes().LoadNow(name);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime_.Step(frameSeconds_);
  }
  void Seconds(float seconds) {
    int n = static_cast<int>(seconds / frameSeconds_ + 0.5f);
    Frames(n < 1 ? 1 : n);
  }
  // Steps until the predicate holds or `maxSeconds` of game time passed; true if it held.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = runtime_.time().timeAsDouble() + maxSeconds;
    while (!done()) {
      if (runtime_.time().timeAsDouble() >= end) return false;
      runtime_.Step(frameSeconds_);
    }
    return true;
  }
  InputScript& input() { return runtime_.input().script(); }
  const std::vector<LogLine>& log() const { return const_cast<Runtime&>(runtime_).log().lines(); }
  bool Logged(const std::string& message) { return runtime_.log().Contains(message); }
  float frameSeconds() const { return frameSeconds_; }

 private:
  static RuntimeOptions MakeOptions(std::uint64_t seed) {
    RuntimeOptions o;
    o.seed = seed;
    o.headless = true;
    o.echoLog = false;
    o.preferencesInMemory = true;
    return o;
  }
  Runtime runtime_;
  float frameSeconds_;
};

}  // namespace pb
