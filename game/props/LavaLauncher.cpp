/*
 * Throws three rocks from the launcher at the picked tile: a large one at once and two small ones
 * after kSmallRockDelay. Launch makes all three up front, and each flight ends in its own Splat
 * method, which plays the landing effects and sees to the rock's removal. Splat2 also tells the
 * turn sequencer that the tile's logic is done, so the turn waits for the second small rock.
 * PickedTile is read at each throw and must stay set until the small rocks have left.
 */
#include "game/props/LavaLauncher.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/PseudoTurnManager.h"
#include "game/props/ClickTiles.h"

using pb::Vector3;

namespace {
// With the picked tile at (4, 0, 2) the small rocks land at (3, 0, 2) and (4, 0, 1), beside the
// main rock.
constexpr Vector3 kFirstSmallRockOffset{-1.0f, 0.0f, 0.0f};
constexpr Vector3 kSecondSmallRockOffset{0.0f, 0.0f, -1.0f};
}  // namespace

pb::GameObject* LavaLauncher::MakeRock(const std::shared_ptr<const pb::Prefab>& rock) {
  if (!rock) return nullptr;
  pb::GameObject& instance = runtime().Instantiate(rock, &transform());
  instance.transform().SetLocalPosition({});
  return &instance;
}

// Returns false and leaves out untouched when no tile is picked, so callers must test the result
// before using out.
bool LavaLauncher::Target(Vector3 offset, Vector3& out) const {
  if (!clickTiles || !clickTiles->PickedTile) return false;
  out = clickTiles->PickedTile->transform().position() + offset;
  return true;
}

void LavaLauncher::Shake() {
  if (impulse) impulse->GenerateImpulse();
}

void LavaLauncher::PlayAt(const pb::Ref<pb::ParticleSystem>& effect, const pb::Ref<pb::GameObject>& at) {
  if (!effect) return;
  // Without a place given, the effect plays where it already stands.
  if (at) effect->transform().SetPosition(at->transform().position());
  effect->Play();
  // An effect may bring its own sound (the splat of a landing).
  if (auto* sound = effect->GetComponent<pb::AudioSource>()) sound->Play();
}

void LavaLauncher::Launch() {
  Shake();
  projectileInstance = MakeRock(projectile);
  if (projectileInstance) projectileInstance->transform().SetLocalScale(Vector3::one() * kMainRockScale);
  projectileInstance1 = MakeRock(projectile1);
  projectileInstance2 = MakeRock(projectile1);
  PlayAt(launch, &gameObject());
  if (projectileInstance) {
    if (auto* sound = projectileInstance->GetComponent<pb::AudioSource>()) sound->Play();
    if (auto* trail = projectileInstance->GetComponent<pb::ParticleSystem>()) trail->Play();
  }

  pb::Ref<LavaLauncher> self(this);
  Vector3 target;
  if (projectileInstance && Target({}, target)) {
    pb::DOJump(projectileInstance->transform(), target, kArcHeight, 1, kFlightSeconds)
        .SetEase(pb::Ease::Linear)
        .OnComplete([self] {
          if (self) self->Splat();
        });
  }
  Invoke([self] {
    if (self) self->Launch1();
  }, kSmallRockDelay, "Launch1");
  Invoke([self] {
    if (self) self->Launch2();
  }, kSmallRockDelay, "Launch2");
}

void LavaLauncher::Launch1() { LaunchSmallRock(projectileInstance1, kFirstSmallRockOffset, &LavaLauncher::Splat1); }

void LavaLauncher::Launch2() { LaunchSmallRock(projectileInstance2, kSecondSmallRockOffset, &LavaLauncher::Splat2); }

void LavaLauncher::LaunchSmallRock(const pb::Ref<pb::GameObject>& rock, Vector3 offset, void (LavaLauncher::*landing)()) {
  if (launch) launch->Play();
  Vector3 target;
  if (!rock || !Target(offset, target)) {
    // Without a rock to fly the landing still happens (the last one ends the lava placement).
    (this->*landing)();
    return;
  }
  pb::Ref<LavaLauncher> self(this);
  pb::DOJump(rock->transform(), target, kArcHeight, 1, kFlightSeconds).SetEase(pb::Ease::Linear).OnComplete([self, landing] {
    if (self) (self.get()->*landing)();
  });
}

void LavaLauncher::Splat() {
  Shake();
  PlayAt(splat, projectileInstance);
  PlayAt(rockBreak, projectileInstance);
  // Only shrinks the rock out of sight; the object lives on until Disappear, so a sound or trail
  // on it is not cut off at impact.
  if (projectileInstance) projectileInstance->transform().SetLocalScale(Vector3::zero());
  pb::Ref<LavaLauncher> self(this);
  Invoke([self] {
    if (self) self->Disappear();
  }, kDisappearDelay, "Disappear");
}

void LavaLauncher::Splat1() {
  // The splat takes its position from the rock, so it must play before the rock is destroyed.
  PlayAt(splat, projectileInstance1);
  if (projectileInstance1) runtime().Destroy(*projectileInstance1);
}

void LavaLauncher::Splat2() {
  PlayAt(splat, projectileInstance2);
  if (projectileInstance2) runtime().Destroy(*projectileInstance2);
  // Reached even when the second rock could not be made, so a missing prefab does not stall the
  // turn.
  if (clickTiles && clickTiles->pseudoTurnManager) clickTiles->pseudoTurnManager->TileLogicHasBeenExecuted();
}

void LavaLauncher::Disappear() {
  if (projectileInstance) runtime().Destroy(*projectileInstance);
}
