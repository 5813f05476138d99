#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace pb {

class Behaviour;

// Delayed (and repeating) calls owned by behaviours. Due calls run in the routine phase in
// the order they fall due; a call whose owner is gone is dropped silently.
class DelayedCalls {
 public:
  void Add(const Behaviour& owner, std::function<void()> call, double dueTime, float repeat,
           std::string name);
  void Cancel(const Behaviour& owner, const std::string* name);
  bool Has(const Behaviour& owner, const std::string* name) const;
  void Tick(double now);
  std::size_t count() const { return calls_.size(); }
  // The game time at which the next live call falls due; infinity when none is pending.
  double NextDue() const;

 private:
  struct Call {
    std::uint64_t seq;
    const Behaviour* owner;
    std::shared_ptr<ObjectLife> life;
    std::function<void()> call;
    double due;
    float repeat;  // <= 0: once
    std::string name;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace pb
