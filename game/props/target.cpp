#include "game/props/target.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"
#include "game/props/PropReport.h"
#include "game/services/ReturnToOGPosition.h"

void target::Start() {
  if (!pieceRbs.empty()) SetRBsKinematic();
}

void target::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die")) return;
  if (type != Type::animated || cooldown) return;
  if (animator) animator->SetTrigger("popup");
  DisableTrigger();
  Invoke([this] { ReenableCollider(); }, cooldownTimer, "ReenableCollider");
  PlaySounds();
  StartRoutine(Cooldown());
  ReportPropReaction(*this, "popup");
}

void target::OnTriggerEnter(pb::Collider& other) {
  if (!other.gameObject().CompareTag("die")) return;
  const pb::Vector3 centre = transform().position();
  for (auto& piece : pieceRbs) {
    if (!piece) continue;
    piece->SetKinematic(false);
    const float f = random_.Of(*this, randomSeed).Range(explosionPower / 2.0f, explosionPower);
    piece->AddExplosionForce(f, centre, kExplosionRadius, kExplosionUpwards);
  }
  DisableTrigger();
  if (smokeTrail) smokeTrail->SetActive(true);
  if (flame) flame->SetActive(false);
  if (animator) {
    animator->SetTrigger("popup");
    DisableTrigger();
    Invoke([this] { ReenableCollider(); }, kColliderPause, "ReenableCollider");
    PlaySounds();
    StartRoutine(Cooldown());
  }
  Invoke([this] { ReenableCollider(); }, kColliderPause, "ReenableCollider");
  PlaySounds();
  Spawnparticles();
  StartRoutine(ReturnToPos());
  ReportPropReaction(*this, smokeTrail || flame ? "smoke" : !pieceRbs.empty() ? "break" : animator ? "popup" : "hit");
}

void target::Spawnparticles() {
  if (!particles) return;
  pb::Vector3 at = transform().position();
  pb::Quaternion rotation = transform().rotation();
  if (spawnPosRot) {
    at = spawnPosRot->transform().position();
    rotation = spawnPosRot->transform().rotation();
  }
  pb::GameObject& effect = runtime().Instantiate(*particles, at, rotation);
  runtime().Destroy(effect, kSpawnedEffectLife);
}

void target::PlayParticles() {
  if (!particlesInScene) return;
  if (auto* p = particlesInScene->GetComponentInChildren<pb::ParticleSystem>()) p->Play();
}

void target::EnableRBs() {
  for (auto& piece : pieceRbs)
    if (piece) piece->SetKinematic(false);
  DisableTrigger();
  Invoke([this] { ReenableCollider(); }, kColliderPause, "ReenableCollider");
  PlaySounds();
  Spawnparticles();
}

void target::ReenableCollider() {
  if (triggerCollider) triggerCollider->SetEnabled(true);
}

void target::SetRBsKinematic() {
  for (auto& piece : pieceRbs)
    if (piece) piece->SetKinematic(true);
}

void target::PlaySounds() {
  if (!makeSounds || !audioSource || audioSource->isPlaying() || cooldown) return;
  StartRoutine(Cooldown());
  if (audioClips.empty()) {
    audioSource->Play();
  } else {
    // Played as the source's clip, so that the source reads as playing until it ends.
    audioSource->clip = audioClips[static_cast<size_t>(random_.Pick(*this, static_cast<int>(audioClips.size()), randomSeed))];
    audioSource->Play();
  }
}

pb::Routine target::Cooldown() {
  cooldown = true;
  co_await pb::Seconds{cooldownTimer};
  cooldown = false;
}

pb::Routine target::ReturnToPos() {
  co_await pb::Seconds{kReturnDelay};
  if (pieceRbs.empty()) co_return;
  if (smokeTrail) smokeTrail->SetActive(false);
  if (flame) flame->SetActive(true);
  SetRBsKinematic();
  for (auto& piece : pieceRbs) {
    if (!piece) continue;
    const auto* home = piece->GetComponent<ReturnToOGPosition>();
    if (!home) continue;
    pb::DOMove(*piece, home->startPosition, kReturnSeconds);
    pb::DORotate(*piece, home->startRotation, kReturnSeconds);
  }
}

void target::DisableTrigger() {
  if (triggerCollider) triggerCollider->SetEnabled(false);
}
