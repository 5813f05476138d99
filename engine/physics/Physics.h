#pragma once
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace pb {

class Camera;
class Runtime;

// Queries against the runtime's physics world. Each query first brings the world up to date
// with moves and collider changes made since the last step, so it sees the scene as the game
// left it. A ray never hits a collider that contains its origin.
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // Colliders on this layer stop bodies but not the pointer's rays (invisible walls).
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on a layer in layerMask (bit i for layer i). A zero or
  // non-finite direction, or a negative or NaN distance, hits nothing.
  static bool Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Runtime& runtime, const Ray& ray, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first; one per collider.
  static std::vector<RaycastHit> RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Casts camera.ScreenPointToRay(screenPoint) (pixels, origin bottom-left).
  static bool RaycastFromScreenPoint(const Camera& camera, Vector2 screenPoint, RaycastHit& hit,
                                     float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Bodies on the two layers pass through each other and report no contacts. Takes effect
  // for pairs that meet afterwards.
  static void IgnoreLayerCollision(Runtime& runtime, int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(Runtime& runtime, int layer1, int layer2);
};

}  // namespace pb
