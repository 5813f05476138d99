/*
 * Forwards queries and layer rules to the PhysicsWorld service of the given runtime and keeps no
 * state of its own. The other single-hit forms all end in the first Raycast, so the world's
 * handling of distance, mask and triggers applies to them alike.
 */
#include "engine/physics/Physics.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace pb {

bool Physics::Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return runtime.GetService<PhysicsWorld>().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Runtime& runtime, const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The world's Raycast needs somewhere to write the hit, even when the caller wants only a yes or
  // no.
  RaycastHit ignored;
  return Raycast(runtime, ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return runtime.GetService<PhysicsWorld>().RaycastAll(ray, maxDistance, layerMask, triggers);
}

bool Physics::RaycastFromScreenPoint(const Camera& camera, Vector2 screenPoint, RaycastHit& hit, float maxDistance,
                                     int layerMask, QueryTriggerInteraction triggers) {
  // The camera picks the world too, through its runtime.
  return Raycast(camera.runtime(), camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(Runtime& runtime, int layer1, int layer2, bool ignore) {
  // A layer outside 0 to 31 logs a warning and changes nothing.
  runtime.GetService<PhysicsWorld>().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(Runtime& runtime, int layer1, int layer2) {
  return runtime.GetService<PhysicsWorld>().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace pb
