/*
 * Follows a throw from spin to result. Each physics step first handles a finished roll: it reads
 * the face, starts the turn and sends the die home; then it tests for rest. The thrower's step
 * runs after this one, sees isMoving turn false and sets rerolled, so the face is read on the
 * following step.
 */
#include "game/die/DiceReader.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/die/AddRandomForce.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEventLog.h"

using namespace pb;

void SetDieExecutionOrder(Runtime& runtime) {
  runtime.SetExecutionOrder<DiceReader>(-10);
  runtime.SetExecutionOrder<AddRandomForce>(0);
}

// The gap between two unit vectors is 2 sin(angle / 2), so a threshold of 1 accepts an axis less
// than 60 degrees from vertical. A die balanced on a corner leans 54.7 degrees, a gap of about
// 0.92, and still reads a face at that setting.
std::int32_t DiceReader::GetValue() const {
  const Vector3 up = Vector3::up();
  const Quaternion r = transform().rotation();
  const Vector3 localUp = r * Vector3::up();
  const Vector3 localRight = r * Vector3::right();
  const Vector3 localForward = r * Vector3::forward();
  const float t = tiltThreshold;
  // The first test that passes wins, so a die leaning on an edge reads the earlier face.
  if ((up - localUp).magnitude() < t) return diceOrientation.up;
  if ((up + localUp).magnitude() < t) return diceOrientation.down;
  if ((up - localRight).magnitude() < t) return diceOrientation.left;
  if ((up + localRight).magnitude() < t) return diceOrientation.right;
  if ((up - localForward).magnitude() < t) return diceOrientation.front;
  if ((up + localForward).magnitude() < t) return diceOrientation.back;
  return -1;
}

void DiceReader::SetMoving(bool b) {
  if (b) {
    // Still steps gathered before the throw would otherwise count toward the rest test and could
    // end the new roll at once.
    stillSteps_ = 0;
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(diceWoosh);
  }
  isMoving = b;
}

bool DiceReader::isAvailable() const {
  ::movementManager* board = ::movementManager::Instance(runtime());
  AddRandomForce* thrower = boxScript.get();
  return board && thrower && !board->playerIsMoving && thrower->waitingForClick;
}

void DiceReader::Start() {
  rb = GetComponent<Rigidbody>();
  startPosition = transform().position();
}

void DiceReader::FixedUpdate() {
  AddRandomForce* thrower = boxScript.get();
  if (!thrower || !rb) return;
  // 1. Read and start the turn once the roll has ended and a face is up.
  std::int32_t value = GetValue();
  if (!isMoving && value != -1 && thrower->rerolled) {
    ::movementManager* board = movementManager ? movementManager.get() : ::movementManager::Instance(runtime());
    // Without a board, turn manager or current piece no turn starts, but the face is still counted
    // and the die goes home.
    if (board && pseudoTurnManager) {
      if (piece* current = board->GetCurrentPiece()) {
        GameEventLog::Of(runtime()).Roll(current->PlayerPort, value);
        StartRoutine(pseudoTurnManager->PlayTurn(Ref<piece>(current), value));
      }
    }
    tally.Add(value);
    // Cleared so that one roll starts one turn.
    thrower->rerolled = false;
    rb->SetKinematic(true);
    // Return reads lastValue_, so it must be set first.
    lastValue_ = value;
    Return();
    if (numberDisplay && value >= 1 && value <= static_cast<std::int32_t>(numberSprites.size())) {
      numberDisplay->sprite = numberSprites[static_cast<size_t>(value - 1)];
      if (Animator* a = numberDisplay->GetComponent<Animator>()) a->SetTrigger("popup");
    }
  }
  // 2. Rest test: only the spin counts, and it must stay down for a few steps.
  if (rb->angularVelocity().magnitude() <= diceVelocityEndRollBuffer) {
    ++stillSteps_;
  } else {
    // One step above the buffer restarts the count.
    stillSteps_ = 0;
  }
  if (isMoving && stillSteps_ >= restStepsRequired) isMoving = false;
}

// Moves the die home in half a second with its collider off; FixedUpdate has already made the body
// kinematic. The callback restores both.
void DiceReader::Return() {
  std::int32_t value = lastValue_;
  if (value >= 1 && value <= static_cast<std::int32_t>(DuzadCount.size())) {
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(DuzadCount[static_cast<size_t>(value - 1)]);
  }
  if (DuzadAnimatorController) DuzadAnimatorController->Play("Count");
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
  DOMove(transform(), startPosition, 0.5f).OnComplete([self = Ref<DiceReader>(this)] {
    if (self) self->setRigidbodyDynamic();
  });
}

void DiceReader::setRigidbodyDynamic() {
  if (rb) rb->SetKinematic(false);
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(true);
}

void DiceReader::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider || !collision.collider->CompareTag("DieCollisionSound")) return;
  if (!rb || rb->velocity().magnitude() <= audioPlaySpeedThreshold || soundVariants.empty()) return;
  // The upper bound is exclusive, and the empty list was ruled out above, so the index is valid.
  const auto& clip = soundVariants[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(soundVariants.size())))];
  if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlaySFXClip(clip);
}
