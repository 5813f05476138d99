/*
 * Turns a touch by the die into a prop's reaction, then puts the prop back as it was. The two die
 * handlers drive it: they set off the animation, pieces, effect and sound, and schedule the
 * trigger collider's return. Loosened pieces are watched by one routine that retires them as they
 * fall asleep, while another waits out the flight and glides them home. The handlers and routines
 * share `cooldown`, which holds back repeat sounds and collision pops, and `knocks_`, which tells
 * a watcher that a newer knock has replaced it.
 */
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
#include "engine/tween/TransformTweens.h"
#include "game/props/PropReport.h"
#include "game/services/ReturnToOGPosition.h"

void target::Start() {
  if (!pieceRbs.empty()) RestPieces();
}

void target::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die")) return;
  if (type != Type::animated || cooldown) return;
  if (animator) animator->SetTrigger("popup");
  DisableTrigger();
  Invoke([this] { ReenableCollider(); }, cooldownTimer, "ReenableCollider");
  // PlaySounds returns early while `cooldown` is set, so it is called before this handler starts
  // its own Cooldown.
  PlaySounds();
  StartRoutine(Cooldown());
  ReportPropReaction(*this, "popup");
}

void target::OnTriggerEnter(pb::Collider& other) {
  if (!other.gameObject().CompareTag("die")) return;
  const pb::Vector3 centre = transform().position();
  // Must precede the explosion below: resting pieces are kinematic with their bodies disabled, and
  // a kinematic body does not respond to forces.
  LoosenPieces();
  for (auto& piece : pieceRbs) {
    if (!piece) continue;
    // Drawn afresh for each piece so they scatter unevenly: an explosionPower of 10 gives forces
    // between 5 and 10.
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
  // The first match names the reaction: a prop with both a flame and pieces reports "smoke", one
  // with pieces and an animator "break".
  ReportPropReaction(*this, smokeTrail || flame ? "smoke" : !pieceRbs.empty() ? "break" : animator ? "popup" : "hit");
}

void target::Spawnparticles() {
  if (!particles) return;
  pb::Vector3 at = transform().position();
  // The prop's own pose serves unless `spawnPosRot` is set, which replaces both position and
  // rotation.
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

// Loosens the pieces without an explosion, so they simply drop. It starts no ReturnToPos and
// reports nothing.
void target::EnableRBs() {
  LoosenPieces();
  DisableTrigger();
  Invoke([this] { ReenableCollider(); }, kColliderPause, "ReenableCollider");
  PlaySounds();
  Spawnparticles();
}

void target::ReenableCollider() {
  if (triggerCollider) triggerCollider->SetEnabled(true);
}

// Unlike RestPieces, this leaves the bodies and their colliders enabled, so the pieces can still
// be hit.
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
  // Pieces that were never sent flying are still in place and need no glide.
  if (!piecesFly) co_return;
  // Back home the pieces glide by their Transforms, the simulation no longer holding them.
  RestPieces();
  for (auto& piece : pieceRbs) {
    if (!piece) continue;
    const auto* home = piece->GetComponent<ReturnToOGPosition>();
    if (!home) continue;
    // In the parent's frame, worked out once: the glide then sets local poses only.
    pb::Transform& t = piece->transform();
    const pb::Transform* parent = t.parent();
    const pb::Quaternion turn = pb::Quaternion::Euler(home->startRotation);
    // For example, under an unrotated, unscaled parent at x = 10, a recorded world x of 12 becomes
    // a local x of 2.
    pb::DOLocalMove(t, parent ? parent->InverseTransformPoint(home->startPosition) : home->startPosition, kReturnSeconds);
    // Undoes the parent's turn: with the parent yawed 90 degrees and a recorded yaw of 120, the
    // local yaw is 30.
    pb::DOLocalRotateQuaternion(t, parent ? pb::Quaternion::Inverse(parent->rotation()) * turn : turn, kReturnSeconds);
  }
}

namespace {

// Kinematic, and out of the physics world: its colliders first, so none is left standing as a
// static one.
void TakeOut(pb::Rigidbody& piece) {
  piece.SetKinematic(true);
  for (pb::Collider* c : piece.gameObject().GetComponents<pb::Collider>()) c->SetEnabled(false);
  piece.SetEnabled(false);
}

}  // namespace

void target::RestPieces() {
  for (auto& piece : pieceRbs)
    if (piece) TakeOut(*piece);
}

void target::LoosenPieces() {
  if (pieceRbs.empty() || !piecesFly) return;
  // Counted before the watcher starts, so the new watcher reads this knock's number and any
  // earlier one sees a mismatch and ends.
  ++knocks_;
  StartRoutine(RestWhereTheyLie());
  for (auto& piece : pieceRbs) {
    if (!piece) continue;
    // The body first, so its colliders join it rather than standing as static ones.
    piece->SetEnabled(true);
    for (pb::Collider* c : piece->gameObject().GetComponents<pb::Collider>()) c->SetEnabled(true);
    piece->SetKinematic(false);
  }
}

void target::DisableTrigger() {
  if (triggerCollider) triggerCollider->SetEnabled(false);
}

pb::Routine target::RestWhereTheyLie() {
  const unsigned knock = knocks_;
  for (;;) {
    // Waiting comes first because LoosenPieces starts this routine before it has enabled the
    // pieces; an immediate check would find nothing loose and stop.
    co_await pb::NextFrame{};
    // A later knock watches its own pieces.
    if (knock != knocks_) co_return;
    bool anyLoose = false;
    for (auto& piece : pieceRbs) {
      // Pieces already taken out, here or by RestPieces, are skipped, so the watcher also ends
      // once ReturnToPos has collected them all.
      if (!piece || !piece->enabled() || piece->isKinematic()) continue;
      if (!piece->IsSleeping()) {
        anyLoose = true;
        continue;
      }
      TakeOut(*piece);
    }
    if (!anyLoose) co_return;
  }
}
