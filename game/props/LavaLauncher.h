#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace pb {
class CameraImpulseSource;
class ParticleSystem;
}  // namespace pb
class ClickTiles;

// Throws three lava rocks from its own position onto the tile picked for lava: the big one
// first, the two small ones 0.1 s later, landing one unit off the tile's centre on the -x and
// the -z side. Each rock flies one arc of height 5 over 1 s. When the last rock lands (about
// 1.1 s after the launch) the lava-button landing ends. One launch at a time: a new launch
// takes over the three rock slots.
class LavaLauncher : public pb::Behaviour {
 public:
  static constexpr float kArcHeight = 5.0f;
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kSmallRockDelay = 0.1f;
  static constexpr float kMainRockScale = 1.5f;
  // The burst main rock lingers, shrunk to nothing, this long before it is removed.
  static constexpr float kDisappearDelay = 2.0f;

  // Scene-supplied.
  pb::Ref<ClickTiles> clickTiles;
  // The big rock (its own sound and trail play at launch) and the two small ones.
  std::shared_ptr<const pb::Prefab> projectile;
  std::shared_ptr<const pb::Prefab> projectile1;
  pb::Ref<pb::ParticleSystem> launch;
  pb::Ref<pb::ParticleSystem> splat;
  pb::Ref<pb::ParticleSystem> rockBreak;
  pb::Ref<pb::CameraImpulseSource> impulse;

  // The rocks of the current launch.
  pb::Ref<pb::GameObject> projectileInstance;
  pb::Ref<pb::GameObject> projectileInstance1;
  pb::Ref<pb::GameObject> projectileInstance2;

  void Launch();
  void Launch1();
  void Launch2();
  void Splat();
  void Splat1();
  void Splat2();
  void Disappear();

 private:
  pb::GameObject* MakeRock(const std::shared_ptr<const pb::Prefab>& rock);
  // Flies a small rock to the picked tile plus `offset`; `landing` runs when it lands.
  void LaunchSmallRock(const pb::Ref<pb::GameObject>& rock, pb::Vector3 offset, void (LavaLauncher::*landing)());
  // Where the picked tile is, plus `offset`; false without a picked tile.
  bool Target(pb::Vector3 offset, pb::Vector3& out) const;
  void Shake();
  void PlayAt(const pb::Ref<pb::ParticleSystem>& effect, const pb::Ref<pb::GameObject>& at);
};
