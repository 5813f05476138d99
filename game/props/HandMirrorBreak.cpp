/*
 * Drives the mirror's crack through one material value: a die's hit sets it to 1 and FixCrack
 * later counts it down, with recentlyHit blocking new hits until the mending is done.
 */
#include "game/props/HandMirrorBreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "game/props/PropReport.h"
#include "game/services/AudioManager.h"

void HandMirrorBreak::Start() {
  if (mirrorMaterial) mirrorMaterial->SetFloat("normalStrength", 0.0f);
}

void HandMirrorBreak::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || recentlyHit) return;
  if (AudioManager* audio = AudioManager::Instance(runtime()); audio && clip) audio->PlaySFXClip(clip);
  if (mirrorMaterial) mirrorMaterial->SetFloat("normalStrength", 1.0f);
  if (shatterParticles) shatterParticles->Play();
  recentlyHit = true;
  StartRoutine(FixCrack());
  ReportPropReaction(*this, "crack");
}

pb::Routine HandMirrorBreak::FixCrack() {
  co_await pb::Seconds{kMendDelay};
  // With no material there is nothing to fade, but the flag must still be released or the mirror
  // would ignore later hits.
  if (!mirrorMaterial) {
    recentlyHit = false;
    co_return;
  }
  // A step that is not positive would never mend the mirror; mend it in one frame instead.
  const float step = restoreDelta > 0.0f ? restoreDelta : 1.0f;
  // One step is taken per frame, so the fade's length depends on the frame rate: 0.01 needs about
  // 100 frames.
  while (mirrorMaterial->GetFloat("normalStrength") > 0.0f) {
    mirrorMaterial->SetFloat("normalStrength", mirrorMaterial->GetFloat("normalStrength") - step);
    co_await pb::NextFrame{};
  }
  // The last step can overshoot: 0.3 runs 1, 0.7, 0.4, 0.1, -0.2.
  mirrorMaterial->SetFloat("normalStrength", 0.0f);
  recentlyHit = false;
}
