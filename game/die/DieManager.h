#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {
class GameObject;
}
class AddRandomForce;
class DiceReader;

// Turns the current player's tap on the board into a throw of the die. Every frame it looks
// for a tap that is not on the interface; while the game waits for a throw and the die is
// ready, the tap's ray picks the fling target (a tap on or next to the die throws it straight up).
class DieManager : public pb::Behaviour {
 public:
  pb::Ref<pb::GameObject> hitTracker;  // moved to the point the accepted tap's ray hit
  pb::Ref<pb::GameObject> die;
  pb::Ref<DiceReader> dieReaderScript;     // looked up on `die` at the start step
  pb::Ref<AddRandomForce> dieRollScript;   // AddRandomForce::Instance at the start step
  float dieThrowDeadzone = 1.0f;  // world units around the die
  float flingDieUpForce = 1000.0f;
  // The game waits for the current player's throw (turn level; the thrower has its own,
  // die-level flag). Cleared by an accepted tap, set again by the turn sequencer.
  bool waitingForClick = false;

  void SetWaitingForClick(bool value) { waitingForClick = value; }
  bool GetWaitingForClick() const { return waitingForClick; }
  // Some interface element lies under the current pointer (on a touch screen, the touch).
  bool IsPointerOverUIObject();

 protected:
  void Start() override;
  void Update() override;

 private:
  pb::Vector2 PointerPosition() const;
};
