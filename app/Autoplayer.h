#pragma once
#include <cstdint>

#include "app/MenuAutoplayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/die/DieManager.h"

namespace pb {
class Runtime;
}

// Plays every seat as a person would: it only taps the screen. When the game waits for a
// throw it taps a point on the board (sometimes the die itself); when the board asks for a
// choice (selector buttons, tile markers) it taps one of them. Every choice and every pause
// comes from the runtime's random stream, so a seed replays the same game.
class Autoplayer {
 public:
  explicit Autoplayer(pb::Runtime& runtime) : runtime_(runtime), menu_(runtime) {}
  // Call once before each frame.
  void Tick();
  int taps() const { return taps_; }
  const MenuAutoplayer& menu() const { return menu_; }

 private:
  bool TryThrow();
  bool TryAnswer();
  bool TryLeave();
  bool TapIfFree(pb::Vector2 screenPoint);
  void Wait(float minSeconds, float maxSeconds);

  pb::Runtime& runtime_;
  double readyAt_ = 0.0;  // game time before which the player is still thinking
  bool thinking_ = false;  // the die is ready and the player is about to tap
  bool reading_ = false;   // a choice panel is open and the player is reading it
  bool admiring_ = false;  // the game is won and the players are looking at the result
  int taps_ = 0;
  MenuAutoplayer menu_;
  pb::Ref<DieManager> dice_;
};
