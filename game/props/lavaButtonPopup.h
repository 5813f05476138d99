#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pb {
class Animator;
class AudioSource;
class CameraImpulseSource;
}  // namespace pb

// The big lava button of Vudid Od Udid. Tile picking pops it up ("popup") once the player has
// chosen where the lava goes; the player presses it by tapping the button itself (its own
// collider) or the on-screen control. Both presses do the same: the click, the control hidden,
// the "pressed" animation and one shake. The scene's animations call back: the end of
// "popup" shows the on-screen control (EnableUIButton), the end of "pressed" shoots the lava.
//
// The button takes one press per pop-up: a press while it is down, or a second press, would
// launch lava at a tile nobody has just chosen.
class lavaButtonPopup : public pb::Behaviour {
 public:
  // Scene-supplied.
  pb::Ref<pb::Animator> thisObjectsAnimatorComponent;
  pb::Ref<pb::GameObject> UIButtonForLavaButton;
  pb::Ref<pb::CameraImpulseSource> screenshakeSourceScript;
  pb::Ref<pb::AudioSource> lavaButtonSoundSource;

 protected:
  // Hides the on-screen control.
  void Start() override;
  // A pointer going down on the button's own collider presses it.
  void Update() override;

 public:
  void PopUp();
  void pressRemotely() { Press(); }
  void EnableUIButton();
  // Up and not pressed yet.
  bool IsPressable() const { return pressable; }

 private:
  void Press();
  bool pressable = false;
};
