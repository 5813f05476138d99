/*
 * Answers the die's entry with one burst of shake, animation, particles and sound, then reports
 * it.
 */
#include "game/services/CannonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/props/PropReport.h"

void CannonAnimation::OnTriggerEnter(pb::Collider& other) {
  if (!other.gameObject().CompareTag("die")) return;
  // The idle state gates everything, so without an animator, or in another state, the die gets no
  // reaction.
  if (!animator || !animator->IsInState("Base_anim", 0)) return;
  if (impulse) impulse->GenerateImpulse();
  animator->SetTrigger("Spray");
  if (particles1) particles1->Play();
  if (particles2) particles2->Play();
  if (SprayAudio) SprayAudio->Play();
  ReportPropReaction(*this, "spray");
}
