#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"
#include "game/services/ParentFrame.h"

namespace pb {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace pb

// A barrel that floats along a loop of waypoints, in order and round again, bobbing on its
// rigid body's damped spin; the die knocking into it plays one of its sounds.
class Barrel : public pb::Behaviour {
 public:
  std::vector<pb::Ref<pb::GameObject>> waypoints;
  int current = 0;
  float speed = 1.0f;
  static constexpr float WPradius = 1.0f;
  float rotDampingAmount = 0.98f;
  float dampingAmount = 0.98f;
  std::vector<pb::Ref<pb::AudioSource>> audioOptions;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  void FixedUpdate() override;
  void OnCollisionEnter(const pb::Collision& collision) override;

 private:
  PropRandom random_;
  ParentFrame frame_;
  std::vector<ParentFrame> waypointFrames_;
};
