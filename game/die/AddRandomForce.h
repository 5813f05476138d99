#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace pb {
class GameObject;
class Rigidbody;
class Runtime;
}  // namespace pb
class DiceReader;

// The die's thrower. In the physics step it applies a requested fling (a force toward the
// fling target, an upward force and a random spin), keeps the roll's flags, re-flings a die
// that rests with no face up, and ends a roll that will not settle after a time-out.
class AddRandomForce : public pb::Behaviour {
 public:
  pb::Ref<pb::Rigidbody> rb;
  pb::Ref<DiceReader> diceScript;
  pb::Ref<pb::GameObject> dieFlingPosition;  // fling target, moved to the tapped point
  float yeetage = 300.0f;  // force toward the target; also scales the spin
  float upForce = 400.0f;
  float torque = 8.0f;
  std::int32_t dieTimeoutInSec = 5;

  bool rerolled = false;          // a roll has finished and waits to be read
  float defaultYeetage = 0.0f;    // the scene's yeetage, captured at the start step
  bool waitingForClick = false;   // the die is ready to be flung
  bool startedRoll = false;
  bool delayFinished = false;     // the one-second settling delay after a fling has passed
  bool clicked = false;           // a fling is requested and not yet applied

  static AddRandomForce* Instance(pb::Runtime& runtime);

  void flingDieToPos(pb::Vector3 position, float force = 0.0f);
  void SetClicked(bool value, pb::GameObject& aim);
  void AddForce(pb::Rigidbody& body);
  // Ends the roll that the tap-initiated fling started, after `timeInSec`. A later fling has
  // begun a roll of its own by then, so a time-out left over from an earlier one ends nothing.
  pb::Routine DieRollTimeout(std::int32_t timeInSec);
  void finishDelay() { delayFinished = true; }
  void RollDie();
  bool GetWaitingStatus() const { return waitingForClick; }
  bool GetRolledStatus() const { return rerolled; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // Counts tap-initiated flings, so each time-out knows whether its roll is still the current one.
  std::uint64_t flingCount_ = 0;
};
