#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace pb {
class Rigidbody;
}
class AddRandomForce;
class movementManager;

// The board's opening: the tiles wait below the board and rise into place one after another,
// then the die rises out of its block while the block's two halves close round it, which arms
// the first throw. The pieces rise with their parent at once, alongside the tiles, and are
// stood on the start tile when they arrive.
//
// Set-up happens at the start step (everything put in its waiting place at once); the rise
// starts when TriggerTiles is called, or at the end of the start step when riseAtStart is set.
// Until the die's rise completes the die is kinematic and its thrower does not wait for a tap,
// so no throw can happen before the opening ends.
class TileAnimation : public pb::Behaviour {
 public:
  // Board manager whose tiles rise; without one, visualTiles rise instead (a menu backdrop).
  pb::Ref<movementManager> _movementManager;
  // World heights the tiles rise to and start at.
  float _finalYPos = 0.0f;
  float _startYPos = -3.0f;
  // Base duration of the rises, seconds: a board tile rises in Speed x 0.125, the die and the
  // pieces in Speed.
  float Speed = 1.0f;
  std::vector<pb::Ref<pb::GameObject>> visualTiles;
  pb::Ref<pb::GameObject> diceBlockPart01;
  pb::Ref<pb::GameObject> diceBlockPart02;
  pb::Ref<pb::GameObject> die;
  pb::Ref<AddRandomForce> dieForce;
  // Parent of all pieces.
  pb::Ref<pb::GameObject> players;
  // Stagger between tiles, and the pause between the last tile and the die, seconds.
  float individualTileDelays = 0.5f;
  float centerDelay = 0.6f;
  // Where the die waits and where its rise ends, and the pieces' parent likewise (world
  // heights of the board they stand on).
  float dieStartY = 13.32f;
  float dieRiseY = 15.48f;
  float playersStartY = 9.0f;
  float playersRiseY = 15.0f;
  // The dice-block halves wait this far along their local z and close to 0.
  float diceBlockOpenZ = -1.0f;
  // Starts the rise at the end of the start step.
  bool riseAtStart = false;

  // The die's rigid body, taken from `die` at the start step.
  pb::Ref<pb::Rigidbody> dieRB;

 protected:
  void Start() override;

 public:
  // Starts the opening rise (once; a second call while it plays or after it is ignored).
  void TriggerTiles();
  // True from the die's arrival on (or at once when there is no die).
  bool DieHasRisen() const { return dieRisen_; }
  // The rise as built, for tests that read its timing.
  const pb::Sequence& rise() const { return rise_; }

 private:
  void SetUp();
  void RiseInTurn(const std::vector<pb::Transform*>& rising, float seconds);
  void RiseVisualTiles();
  void RiseBoard();
  void ArmDie();

  pb::Sequence rise_;
  bool triggered_ = false;
  bool dieRisen_ = false;
};
