#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/die/DieTally.h"

namespace pb {
class Animator;
struct AnimatorController;
class Collider;
class Image;
class Rigidbody;
class Runtime;
struct Sprite;
}  // namespace pb
class AddRandomForce;
class PseudoTurnManager;
class movementManager;

// Sits on the die: decides when a thrown die rests, reads the face that points up, starts the
// turn with it and sends the die back to its tray, with the announcer's count.
class DiceReader : public pb::Behaviour {
 public:
  // Which number is printed on the face that points up when the named local axis does.
  struct DiceOrientation {
    std::int32_t up = 1, down = 6, left = 3, right = 4, front = 2, back = 5;
  };

  pb::Ref<::movementManager> movementManager;  // the board manager
  pb::Ref<PseudoTurnManager> pseudoTurnManager;
  pb::Ref<AddRandomForce> boxScript;
  DiceOrientation diceOrientation;
  pb::Ref<pb::Rigidbody> rb;  // looked up at the start step
  bool isMoving = false;
  pb::Vector3 startPosition;
  float tiltThreshold = 1.0f;
  pb::Ref<pb::Image> numberDisplay;  // optional
  std::vector<std::shared_ptr<pb::Sprite>> numberSprites;  // index = value - 1
  std::vector<pb::AudioClipPtr> DuzadCount;                // index = value - 1
  pb::Ref<pb::Animator> DuzadAnimatorController;           // optional
  std::vector<pb::AudioClipPtr> soundVariants;
  float audioPlaySpeedThreshold = 1.5f;
  float diceVelocityEndRollBuffer = 0.05f;
  // Physics steps (0.3 s) the spin must stay within the buffer before the die counts as at rest. A
  // bounce can stop a tumbling die's spin for a single step; reading it then would take the
  // face of a die still in the air.
  std::int32_t restStepsRequired = 15;
  pb::AudioClipPtr diceWoosh;
  // Every face read in this game, for the fairness panel.
  DieTally tally;

  // The number on the upward face, or -1 when no face is within the tilt threshold.
  std::int32_t GetValue() const;
  bool IsMoving() const { return isMoving; }
  void SetMoving(bool b);
  // No piece is moving and the die is ready to be flung.
  bool isAvailable() const;
  void Return();
  void setRigidbodyDynamic();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const pb::Collision& collision) override;

 private:
  std::int32_t lastValue_ = 0;
  std::int32_t stillSteps_ = 0;  // consecutive steps with the spin within the buffer
};

// The reader's physics-step work must see the die's velocity after a fling, so it runs before
// the thrower's in every step. Call once per runtime before the die objects wake.
void SetDieExecutionOrder(pb::Runtime& runtime);
