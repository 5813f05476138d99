/*
 * Gives a prop its own random stream, which Of seeds on the first call and Pick draws from through
 * Of.
 */
#include "game/props/PropRandom.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

pb::RandomStream& PropRandom::Of(const pb::Component& prop, std::uint64_t seed) {
  // Once seeded, the stream ignores any seed passed later.
  if (!seeded_) {
    stream_.Seed(seed != 0 ? seed : SeedFromName(prop.gameObject().name));
    seeded_ = true;
  }
  return stream_;
}

int PropRandom::Pick(const pb::Component& prop, int count, std::uint64_t seed) {
  return count <= 0 ? 0 : Of(prop, seed).Range(0, count);
}

std::uint64_t PropRandom::SeedFromName(const std::string& name) {
  // FNV-1a: stable across machines and builds, unlike std::hash.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Forcing the lowest bit to 1 means a name never yields seed 0.
  return h | 1u;
}
