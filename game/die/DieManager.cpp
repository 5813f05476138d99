/*
 * Checks for a tap each frame and hands it to the thrower as a request: a target position plus the
 * clicked flag, applied later in the physics step. A throw needs both this class's turn flag and
 * the reader's isAvailable.
 */
#include "game/die/DieManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/props/PropLayers.h"

using namespace pb;

void DieManager::Start() {
  // AddRandomForce fills its slot in Awake, so it is looked up here at the later start step.
  dieRollScript = AddRandomForce::Instance(runtime());
  if (die) dieReaderScript = die->GetComponent<DiceReader>();
  waitingForClick = true;
}

Vector2 DieManager::PointerPosition() const {
  Input& input = runtime().input();
  if (input.touchCount() > 0) return input.GetTouch(0).position;
  return input.mousePosition();
}

bool DieManager::IsPointerOverUIObject() {
  return !runtime().GetService<EventSystem>().RaycastAll(PointerPosition()).empty();
}

void DieManager::Update() {
  EventSystem& events = runtime().GetService<EventSystem>();
  if (events.currentSelectedGameObject()) return;
  Input& input = runtime().input();
  bool tap = (input.GetMouseButtonDown(0) && !events.IsPointerOverGameObject()) ||
             (input.touchCount() == 1 && !IsPointerOverUIObject());
  if (!tap || !dieReaderScript || !dieReaderScript->isAvailable() || !waitingForClick) return;
  Camera* camera = Camera::main(runtime());
  if (!camera) return;
  RaycastHit hit;
  // Taps pass through the props' sensors and loose pieces: a throw aims the same with props as without.
  if (!Physics::RaycastFromScreenPoint(*camera, PointerPosition(), hit, Physics::Infinity, PropLayers::kTapMask)) return;
  if (hitTracker) hitTracker->transform().SetPosition(hit.point);
  AddRandomForce* thrower = dieRollScript.get();
  if (!thrower || !die) return;
  Vector3 diePosition = die->transform().position();
  // With a dead zone of 1, a hit 0.4 units away aims one unit above the die and uses
  // flingDieUpForce in place of the usual force.
  if (Vector3::Distance(hit.point, diePosition) > dieThrowDeadzone) {
    thrower->clicked = true;
    if (thrower->dieFlingPosition) thrower->dieFlingPosition->transform().SetPosition(hit.point);
  } else {
    thrower->flingDieToPos(diePosition + Vector3{0.0f, 1.0f, 0.0f}, flingDieUpForce);
  }
  // A finger held down can pass the tap test on many frames; clearing the flag keeps it to one
  // throw.
  waitingForClick = false;
}
