#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/BoardHooks.h"

class piece;

// On each Vudid Od Udid piece: a player out of lives who lands on lava is sent flying off the
// board in a trail of smoke, to a resting place where the piece stays for the rest of the
// game. Whatever else moves a dead piece (a tile re-packing its formation), it is back at
// its resting place before the frame is drawn.
class FLPlayerDeath : public pb::Behaviour, public LavaDeathHook {
 public:
  static constexpr float kFlightHeight = 4.0f;
  static constexpr float kFlightSeconds = 1.0f;

  // Scene-supplied: the piece (its smokeTrail is used) and where a dead piece ends up.
  pb::Ref<piece> Piece;
  pb::Ref<pb::GameObject> deathPos;
  // The smoke made for the flight.
  pb::Ref<pb::GameObject> smoke;
  // Cleared when the flight has landed; never set again.
  bool alive = true;

 protected:
  // After tweens and animators: pins a dead piece to its resting place.
  void LateUpdate() override;

 public:
  void PlayerDeath() override;
};
