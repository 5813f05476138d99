/*
 * Finds the single contact between a ball and a box in the box's own frame, where the box is
 * axis-aligned and the nearest point is a clamp. Register installs one factory for each order of
 * the pair; the factory builds the algorithm in dispatcher memory, and processCollision then
 * reports at most one point per call into the manifold. The swapped flag has to match the order of
 * the bodies, because the shapes are cast without a check.
 */
#include "engine/physics/SphereBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <new>

namespace pb {

// A manifold passed in is borrowed. Otherwise one is requested, with the ball first whichever way
// the pair came, and owned from then on. If the dispatcher says the two need no collision,
// manifold_ stays null and processCollision does nothing.
SphereBoxAlgorithm::SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(manifold), swapped_(swapped) {
  const btCollisionObject* sphere = (swapped ? body1 : body0)->getCollisionObject();
  const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
  if (!manifold_ && m_dispatcher->needsCollision(sphere, box)) {
    manifold_ = m_dispatcher->getNewManifold(sphere, box);
    ownsManifold_ = true;
  }
}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
  // A borrowed manifold is left to whoever lent it.
  if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
  const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  result->setPersistentManifold(manifold_);

  const btTransform& boxPose = boxWrap->getWorldTransform();
  const btVector3 centre = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btScalar radius = sphere->getRadius();

  // With half extents (1, 1, 1) and the centre at (3, 0.5, 0), nearest is (1, 0.5, 0) and the gap
  // is 2; a radius of 0.5 leaves a distance of 1.5.
  btVector3 nearest(btClamped(centre.x(), -half.x(), half.x()), btClamped(centre.y(), -half.y(), half.y()),
                    btClamped(centre.z(), -half.z(), half.z()));
  btVector3 normal;  // in the box's frame, from the box toward the ball
  btScalar distance;  // between the surfaces; negative while they overlap
  const btVector3 outside = centre - nearest;
  const btScalar gap2 = outside.length2();
  // A gap near zero gives no usable direction to divide by, so a centre on the surface is handled
  // like one inside.
  if (gap2 > SIMD_EPSILON * SIMD_EPSILON) {
    const btScalar gap = btSqrt(gap2);
    normal = outside / gap;
    distance = gap - radius;
  } else {
    // The centre is inside: out through the nearest face.
    int axis = 0;
    // With half extents (1, 1, 1) and the centre at (0.8, 0, 0), x is the shallowest axis at 0.2,
    // so a ball of radius 0.5 gets a distance of -0.7. On a tie the earlier axis stays.
    btScalar least = half.x() - btFabs(centre.x());
    for (int i = 1; i < 3; ++i) {
      const btScalar depth = half[i] - btFabs(centre[i]);
      if (depth < least) {
        least = depth;
        axis = i;
      }
    }
    const btScalar side = centre[axis] < 0 ? btScalar(-1) : btScalar(1);
    normal.setZero();
    normal[axis] = side;
    nearest = centre;
    nearest[axis] = side * half[axis];
    distance = -least - radius;
  }

  // The threshold lets a near miss through as a contact with positive distance, before the
  // surfaces touch.
  if (distance < manifold_->getContactBreakingThreshold()) {
    // The manifold holds the ball first: the normal points from the box (its second body)
    // toward the ball, and the point lies on the box.
    result->addContactPoint(boxPose.getBasis() * normal, boxPose(nearest), distance);
  }
  if (ownsManifold_) result->refreshContactPoints();
}

// The dispatcher hands out pool slots sized for the largest of Bullet's own algorithms.
static_assert(sizeof(SphereBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                                const btCollisionObjectWrapper* body0,
                                                                                const btCollisionObjectWrapper* body1) {
  // The memory belongs to the dispatcher, so the object is constructed in place.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
  return new (memory) SphereBoxAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

void SphereBoxAlgorithm::Register(btCollisionDispatcher& dispatcher) {
  // The dispatcher keeps these pointers, so the factories must outlive it; being static, they are
  // shared by all dispatchers.
  static CreateFunc sphereFirst;
  static CreateFunc boxFirst;
  boxFirst.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereFirst);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxFirst);
}

}  // namespace pb
