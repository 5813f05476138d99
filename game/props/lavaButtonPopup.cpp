/*
 * Runs the lava button's press cycle around one flag, pressable: PopUp sets it, Press clears it,
 * and Update and EnableUIButton do nothing without it. Update turns a new touch or click into a
 * ray from the main camera and calls Press if the ray lands on this object; pressRemotely goes to
 * the same Press.
 */
#include "game/props/lavaButtonPopup.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

void lavaButtonPopup::Start() {
  if (UIButtonForLavaButton) UIButtonForLavaButton->SetActive(false);
}

void lavaButtonPopup::PopUp() {
  pressable = true;
  if (thisObjectsAnimatorComponent) thisObjectsAnimatorComponent->SetTrigger("popup");
}

void lavaButtonPopup::EnableUIButton() {
  // The flag is tested because the button may already have been pressed when this call comes, and
  // the control must then stay hidden.
  if (pressable && UIButtonForLavaButton) UIButtonForLavaButton->SetActive(true);
}

void lavaButtonPopup::Update() {
  if (!pressable) return;
  pb::Input& input = runtime().input();
  pb::Vector2 point;
  if (input.touchCount() == 1 && input.GetTouch(0).phase == pb::TouchPhase::Began) {
    point = input.GetTouch(0).position;
  } else if (input.GetMouseButtonDown(0)) {
    point = input.mousePosition();
  } else {
    return;
  }
  // A tap on the interface in front of the button is the interface's.
  if (!runtime().GetService<pb::EventSystem>().RaycastAll(point).empty()) return;
  pb::Camera* camera = pb::Camera::main(runtime());
  if (!camera) return;
  pb::RaycastHit hit;
  if (!pb::Physics::RaycastFromScreenPoint(*camera, point, hit) || !hit.collider) return;
  // Climbs from the object that was hit towards the root, so a collider on a child of the button
  // counts as the button.
  for (pb::Transform* t = &hit.collider->gameObject().transform(); t; t = t->parent())
    if (t == &transform()) {
      Press();
      return;
    }
}

void lavaButtonPopup::Press() {
  // pressRemotely does not pass through Update's test, so the one-press rule has to be kept here.
  if (!pressable) return;
  pressable = false;
  if (lavaButtonSoundSource) lavaButtonSoundSource->Play();
  if (UIButtonForLavaButton) UIButtonForLavaButton->SetActive(false);
  if (thisObjectsAnimatorComponent) thisObjectsAnimatorComponent->SetTrigger("pressed");
  if (screenshakeSourceScript) screenshakeSourceScript->GenerateImpulse();
}
