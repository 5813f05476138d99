#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "app/MenuAutoplayer.h"
#include "engine/input/Input.h"

namespace pb {
class Runtime;
}

// Plays like a careless person: taps, drags, holds and two-finger touches at random points and
// random moments, random keys (the debug keys among them), the pause overlay opened and shut,
// the way back to the menu taken in the middle of a turn and a board started again from there.
// Everything comes from its own seeded stream, so a seed replays a run exactly; the game's own
// random stream is drawn only by the game.
class ChaosPlayer {
 public:
  ChaosPlayer(pb::Runtime& runtime, std::uint64_t seed);
  // Call once before each frame.
  void Tick();
  int actions() const { return actions_; }

 private:
  float Uniform(float lo, float hi);
  int Below(int n);
  pb::Vector2 RandomPoint();
  bool TapNamed(const std::string& name);
  bool TapAnyButton();
  void TwoFingers();
  pb::Runtime& runtime_;
  std::uint64_t state_;
  MenuAutoplayer menu_;  // on the menu, now and then it plays properly to get back to a board
  double readyAt_ = 0.0;
  int actions_ = 0;
  // Raw touch events of a two-finger touch, each with the frame it is due in.
  std::deque<std::pair<std::int64_t, pb::InputEvent>> pending_;
};
