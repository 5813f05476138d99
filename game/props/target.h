#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace pb

// A decorative prop within reach of the die that reacts when the die touches it: it pops (its
// animation's "popup"), breaks apart into loose pieces that fly off and reassemble, swaps a
// flame for a smoke trail, spawns an effect and plays a sound. What it does follows from which
// optional references the scene sets.
//
// The die entering the trigger volume always sets it off; a plain collision with the die only
// an `animated` prop, and only outside its cool-down. The pieces stay kinematic until a hit,
// fly for five seconds and tween back to the poses their ReturnToOGPosition recorded. While
// they stand reassembled, and on their way back, they are out of the physics world (bodies
// and colliders disabled): they cost the simulation nothing until the die knocks them loose.
class target : public pb::Behaviour {
 public:
  enum class Type : std::int32_t { physicsProp = 0, animated = 1, physicsTrigger = 2 };

  pb::Ref<pb::Animator> animator;
  // The effect: `particles` is made at `spawnPosRot` by Spawnparticles; `particlesInScene`
  // is played in place by PlayParticles.
  std::shared_ptr<const pb::Prefab> particles;
  pb::Ref<pb::GameObject> particlesInScene;
  pb::Ref<pb::GameObject> spawnPosRot;
  Type type = Type::physicsProp;
  float explosionPower = 0.0f;
  std::vector<pb::Ref<pb::Rigidbody>> pieceRbs;
  pb::Ref<pb::Collider> triggerCollider;
  bool makeSounds = false;
  pb::Ref<pb::AudioSource> audioSource;
  std::vector<pb::AudioClipPtr> audioClips;
  pb::Ref<pb::GameObject> smokeTrail;
  pb::Ref<pb::GameObject> flame;
  float cooldownTimer = 1.0f;
  bool cooldown = false;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)
  // Whether a knock sends the pieces flying. Off in a run nobody watches: the knock is
  // reported and sounds, smokes and mends as ever, but the flight, which only shows, is not
  // simulated and the pieces keep their places.
  bool piecesFly = true;

  // The explosion that scatters the pieces: radius and upward modifier.
  static constexpr float kExplosionRadius = 2.0f;
  static constexpr float kExplosionUpwards = -0.5f;
  static constexpr float kColliderPause = 2.0f;
  static constexpr float kReturnDelay = 5.0f;
  static constexpr float kReturnSeconds = 1.0f;
  // A spawned effect is cleared away after this long, so hits do not pile copies up.
  static constexpr float kSpawnedEffectLife = 4.0f;

  void Start() override;
  void OnCollisionEnter(const pb::Collision& collision) override;
  void OnTriggerEnter(pb::Collider& other) override;

  void Spawnparticles();
  void PlayParticles();
  void EnableRBs();
  void ReenableCollider();
  void SetRBsKinematic();
  void PlaySounds();
  pb::Routine Cooldown();
  pb::Routine ReturnToPos();

 private:
  void DisableTrigger();
  // Takes every piece out of the physics world, kinematic, or puts it back in dynamic.
  void RestPieces();
  void LoosenPieces();
  // Takes each loose piece out of the world once it has fallen asleep where it landed: nothing
  // but this prop's next knock can move it again, and the world no longer keeps its contacts.
  pb::Routine RestWhereTheyLie();
  PropRandom random_;
  unsigned knocks_ = 0;
};
