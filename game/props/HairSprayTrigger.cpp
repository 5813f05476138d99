/*
 * Plays the spray on a die's hit, while the cooldown flag makes further hits count for nothing
 * until its routine clears it.
 */
#include "game/props/HairSprayTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "game/props/PropReport.h"

void HairSprayTrigger::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || cooldown) return;
  Spray();
  StartRoutine(Cooldown());
  ReportPropReaction(*this, "spray");
}

void HairSprayTrigger::Spray() {
  if (!particles) return;
  // The search includes child objects, so the effect may sit below the particles object.
  if (auto* p = particles->GetComponentInChildren<pb::ParticleSystem>()) p->Play();
}

pb::Routine HairSprayTrigger::Cooldown() {
  cooldown = true;
  co_await pb::Seconds{cooldownTimer};
  cooldown = false;
}
