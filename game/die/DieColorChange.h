#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/props/PropRandom.h"

namespace pb {
class Animator;
class Material;
class ParticleSystem;
}  // namespace pb

// A prop that gives off make-up dust. When the die passes through its trigger volume the die
// takes a colour picked from `dieColors` with a burst of dust of that colour, and `resetDelay`
// seconds later fades back to `dieBasicColor`. Entries while a colour is on are ignored.
class DieColorChange : public pb::Behaviour {
 public:
  pb::Color dieBasicColor = pb::Color::white();
  std::vector<pb::Color> dieColors;
  std::shared_ptr<pb::Material> dieMaterial;
  float resetDelay = 5.0f;
  bool cooldown = false;
  pb::Ref<pb::Animator> animator;  // receives "popup"
  pb::Ref<pb::ParticleSystem> MakeupDustParticleSystem;
  pb::AudioClipPtr clip;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void OnTriggerEnter(pb::Collider& other) override;

  // Sets the cool-down, and after `resetDelay` fades the die back and clears it.
  pb::Routine ResetDie();

  static constexpr float kFadeSeconds = 0.5f;
  // The emission the die is left with after a reset, whatever it had before.
  static constexpr pb::Color kResetEmission{0.5f, 0.5f, 0.5f, 1.0f};

 private:
  void FadeTo(pb::Color c);
  PropRandom random_;
};
