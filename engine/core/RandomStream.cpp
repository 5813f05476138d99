/*
 * Turns a seed into a repeatable sequence of 32-bit numbers, from which the float and integer
 * ranges are drawn. Every draw advances the same state, so adding or reordering draws changes all
 * later results.
 */
#include "engine/core/RandomStream.h"

namespace pb {

void RandomStream::Seed(std::uint64_t seed) {
  state_ = 0;
  // The generator reaches its full period only with an odd increment.
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

std::uint32_t RandomStream::NextUInt() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float RandomStream::Value() {
  // 24 bits over 2^24 - 1 so both 0 and 1 can come up.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int RandomStream::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection sampling keeps every value equally likely.
  std::uint64_t limit = (0x100000000ULL / span) * span;
  // For span 6 the limit is 4294967292, so the top four values are drawn again.
  std::uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

}  // namespace pb
