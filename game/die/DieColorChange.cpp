/*
 * Tints the die for a while when it enters the trigger. The entry handler picks the colour, fades
 * the material toward it and starts ResetDie, which holds the cooldown flag until the way back
 * begins.
 */
#include "game/die/DieColorChange.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/props/PropReport.h"
#include "game/services/AudioManager.h"

void DieColorChange::OnTriggerEnter(pb::Collider& other) {
  if (!other.gameObject().CompareTag("die") || cooldown) return;
  if (AudioManager* audio = AudioManager::Instance(runtime()); audio && clip) audio->PlaySFXClip(clip);
  pb::Color c = dieBasicColor;
  // An empty list leaves the basic colour.
  if (!dieColors.empty()) c = dieColors[static_cast<size_t>(random_.Pick(*this, static_cast<int>(dieColors.size()), randomSeed))];
  FadeTo(c);
  // The emission changes at once while the main colour fades over half a second.
  if (dieMaterial) dieMaterial->SetColor("_EmissionColor", c);
  if (MakeupDustParticleSystem) {
    MakeupDustParticleSystem->main.startColor = c;
    MakeupDustParticleSystem->Play();
  }
  StartRoutine(ResetDie());
  if (animator) animator->SetTrigger("popup");
  ReportPropReaction(*this, "colour");
}

pb::Routine DieColorChange::ResetDie() {
  cooldown = true;
  co_await pb::Seconds{resetDelay};
  FadeTo(dieBasicColor);
  if (dieMaterial) dieMaterial->SetColor("_EmissionColor", kResetEmission);
  cooldown = false;
}

void DieColorChange::FadeTo(pb::Color c) {
  if (!dieMaterial) return;
  // The tween's functions hold their own pointer, so the material outlives a change of dieMaterial
  // during the fade.
  std::shared_ptr<pb::Material> material = dieMaterial;
  pb::Tweens::To<pb::Color>(
      runtime(), this, [material] { return material->GetColor("_Color"); },
      [material](pb::Color v) { material->SetColor("_Color", v); }, c, kFadeSeconds);
}
