/*
 * Plays the assigned source on a hit by an object tagged die; other hits stay silent.
 */
#include "game/die/OnDieHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

void OnDieHit::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die")) return;
  if (collisionNoise) collisionNoise->Play();
}
