/*
 * Throws the piece to deathPos in one jump, and once the landing clears alive, LateUpdate holds it
 * there every frame.
 */
#include "game/props/FLPlayerDeath.h"

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/piece.h"

void FLPlayerDeath::PlayerDeath() {
  if (!Piece) return;
  pb::Transform& body = Piece->transform();
  if (Piece->smokeTrail) {
    // Parented to the piece, so the smoke follows it through the flight.
    pb::GameObject& trail = runtime().Instantiate(*Piece->smokeTrail, body.position(), body.rotation(), &body);
    smoke = &trail;
    if (auto* effect = trail.GetComponent<pb::ParticleSystem>()) effect->Play();
  }
  // With no resting place there is only smoke: alive stays true and nothing gets pinned.
  if (!deathPos) return;
  pb::Ref<FLPlayerDeath> self(this);
  pb::DOJump(body, deathPos->transform().position(), kFlightHeight, 1, kFlightSeconds).OnComplete([self] {
    if (self) self->alive = false;
  });
}

void FLPlayerDeath::LateUpdate() {
  if (alive || !Piece || !deathPos) return;
  Piece->transform().SetPosition(deathPos->transform().position());
}
