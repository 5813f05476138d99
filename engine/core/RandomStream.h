#pragma once
#include <cstdint>

namespace pb {

// The runtime's one seeded random stream (PCG32). The same seed gives the same numbers on
// every machine. Range rules: float ranges include both ends, integer ranges exclude the
// upper end, Value() is in [0, 1].
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextUInt();
  float Value();                           // [0, 1]
  float Range(float minInclusive, float maxInclusive);
  int Range(int minInclusive, int maxExclusive);  // min when max <= min
  bool Chance(float probability) { return Value() < probability; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace pb
