#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/props/PropRandom.h"

namespace pb {
class GameObject;
}

// Six coloured markers beside a drawing: the die knocking into them wakes one marker at
// random, which colours in its part of the drawing. Until that marker has finished (one
// second) the markers ignore the die.
class Markers : public pb::Behaviour {
 public:
  // Each marker carries an animation controller and a particle effect among its children.
  pb::Ref<pb::GameObject> blueMarker, greenMarker, orangeMarker, purpleMarker, redMarker, yellowMarker;
  // Parts of the drawing, each with an animation controller.
  pb::Ref<pb::GameObject> blueImage, greenImage, orangeImage, purpleImage, redImage, yellowImage;
  bool recentlyHit = false;
  std::uint64_t randomSeed = 0;  // 0: from the object's name (PropRandom)

  static constexpr float kColouringSeconds = 1.0f;

  void OnCollisionEnter(const pb::Collision& collision) override;
  pb::Routine ColoringTime(pb::Ref<pb::GameObject> marker, pb::Ref<pb::GameObject> image);

 private:
  PropRandom random_;
};
