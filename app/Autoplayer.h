#pragma once
#include <cstdint>
#include <vector>

#include "app/MenuAutoplayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/die/DieManager.h"

namespace pb {
class Runtime;
}
class movementManager;

// Plays every seat as a person would: it only taps the screen. When the game waits for a
// throw it taps a point on the board (sometimes the die itself); when the board asks for a
// choice it thinks for a moment and taps one of the things offered: an interface button tagged
// "AutoplayChoice", a tile marker ("Selection Tile") or a board object tagged "AutoplayChoice"
// (tapped where the camera shows it). Every choice and every pause comes from the runtime's
// random stream, so a seed replays the same game; only where one choice plainly brings the
// win nearer for everyone (the pirate dad's snacks) does it take that one.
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
  // Screen points of what the board offers now: buttons, markers and pressable objects.
  std::vector<pb::Vector2> Offered();
  // On Zaru Rivoviz everyone wins together once all are on one side, so at the pirate dad's
  // offer a player who wants the game won joins the side most of the others are on (when they
  // are even, either will do). True with the button's screen point when that applies.
  bool SideOfTheMost(pb::Vector2& pick);
  static constexpr const char* kMermaidSnack = "Seaweed";
  static constexpr const char* kHumanSnack = "Chocolate coin";
  bool TryLeave();
  bool TapIfFree(pb::Vector2 screenPoint);
  // Where the main camera shows a world point; off screen (negative) when behind it.
  pb::Vector2 ToScreen(pb::Vector3 world) const;
  bool OnScreen(pb::Vector2 screenPoint) const;
  void Wait(float minSeconds, float maxSeconds);

  pb::Runtime& runtime_;
  double readyAt_ = 0.0;  // game time before which the player is still thinking
  bool thinking_ = false;  // the die is ready and the player is about to tap
  bool pondering_ = false;  // a choice is offered and the player is about to tap
  int taps_ = 0;
  MenuAutoplayer menu_;
  pb::Ref<DieManager> dice_;
  // How long the players look at the game-over panel before they take the way out.
  static constexpr double kResultSeconds = 5.0;
  pb::Ref<movementManager> finishedBoard_;
  double gameOverSeenAt_ = 0.0;
};
