#pragma once
#include <cstdint>
#include <string>

#include "engine/core/RandomStream.h"

namespace pb {
class Component;
}

// A decorative prop's own random numbers. Props never draw from the runtime's stream (the
// game's throws and deals do): a game plays the same with every prop in place as without them.
// The stream is seeded on first use from `seed`, or, when that is 0, from the name of the
// prop's object, so a scene's props behave the same way in every run.
class PropRandom {
 public:
  pb::RandomStream& Of(const pb::Component& prop, std::uint64_t seed = 0);
  // A uniform pick among `count` entries (0 when there are none).
  int Pick(const pb::Component& prop, int count, std::uint64_t seed = 0);

  static std::uint64_t SeedFromName(const std::string& name);

 private:
  pb::RandomStream stream_;
  bool seeded_ = false;
};
