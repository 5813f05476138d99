/*
 * Throws the die by physics. A requested fling just records a target, a force and the clicked
 * flag; the next physics step that finds the die ready applies it and starts the roll and its
 * time-out. The same step function then watches DiceReader's isMoving, which AddForce sets and the
 * reader clears, to fling again or to mark the roll as finished.
 */
#include "game/die/AddRandomForce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/movementManager.h"
#include "game/die/DiceReader.h"

using namespace pb;

AddRandomForce* AddRandomForce::Instance(Runtime& runtime) { return runtime.InstanceSlot<AddRandomForce>().get(); }

void AddRandomForce::Awake() {
  auto& slot = runtime().InstanceSlot<AddRandomForce>();
  // A second copy destroys its own object and leaves the first in the runtime's slot.
  if (slot && slot.get() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  slot = this;
}

void AddRandomForce::Start() {
  // On Rado Vuzuv the board's opening animation arms the die instead.
  ::movementManager* board = ::movementManager::Instance(runtime());
  if (!board || board->ruleset != ::movementManager::Ruleset::hairsalon) waitingForClick = true;
  defaultYeetage = yeetage;
}

void AddRandomForce::flingDieToPos(Vector3 position, float force) {
  // Zero or less keeps the current force.
  if (force > 0.0f) yeetage = force;
  clicked = true;
  if (dieFlingPosition) dieFlingPosition->transform().SetPosition(position);
}

void AddRandomForce::SetClicked(bool value, GameObject& aim) {
  clicked = value;
  if (dieFlingPosition) dieFlingPosition->transform().SetPosition(aim.transform().position());
}

void AddRandomForce::AddForce(Rigidbody& body) {
  const float force = yeetage;
  const float spin = torque;
  Vector3 diePosition = diceScript ? diceScript->transform().position() : body.transform().position();
  Vector3 target = dieFlingPosition ? dieFlingPosition->transform().position() : diePosition;
  Vector3 direction = (target - diePosition).normalized();
  body.AddForce(direction * force, ForceMode::Force);
  body.AddForce(Vector3{0.0f, upForce, 0.0f}, ForceMode::Force);
  // A random spin: each axis between half and all of force x torque, either way round.
  const float t = force * spin;
  // With a force of 300 and a torque of 8, each axis gets 1200 to 2400 in size.
  Vector3 randomTorque;
  for (int axis = 0; axis < 3; ++axis) {
    float magnitude = runtime().random().Range(t / 2.0f, t);
    float sign = runtime().random().Range(0, 2) == 0 ? -1.0f : 1.0f;
    randomTorque[axis] = magnitude * sign;
  }
  body.AddTorque(randomTorque, ForceMode::Force);
  Invoke([this] { finishDelay(); }, 1.0f, "finishDelay");
  startedRoll = true;
  if (diceScript) diceScript->SetMoving(true);
}

Routine AddRandomForce::DieRollTimeout(std::int32_t timeInSec) {
  const std::uint64_t fling = flingCount_;
  co_await Seconds{static_cast<float>(timeInSec)};
  if (fling == flingCount_ && diceScript) diceScript->SetMoving(false);
}

void AddRandomForce::RollDie() {
  runtime().log().Info("player clicked dice dome");
  if (rb) AddForce(*rb);
}

void AddRandomForce::FixedUpdate() {
  if (!rb || !diceScript) return;
  if (waitingForClick && clicked) {
    runtime().log().Info("force added to die");
    clicked = false;
    waitingForClick = false;
    AddForce(*rb);
    // Counted before the routine starts, so the number it copies includes this fling. The re-fling
    // below is not counted and stays under the same time-out.
    ++flingCount_;
    StartRoutine(DieRollTimeout(dieTimeoutInSec));
  }
  // A die resting with no face up is flung again toward the last target.
  if (!diceScript->isMoving && diceScript->GetValue() == -1) AddForce(*rb);
  // A re-fling just above has set isMoving again, so a roll without a face does not finish here.
  if (!diceScript->isMoving && startedRoll && delayFinished) {
    delayFinished = false;
    rerolled = true;
    waitingForClick = true;
    startedRoll = false;
  }
  // Undoes a force set by flingDieToPos, so it does not carry into later throws.
  yeetage = defaultYeetage;
}
