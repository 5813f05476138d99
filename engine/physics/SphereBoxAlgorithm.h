#pragma once
// Inside engine/physics only: Bullet's headers stay out of the rest of the engine.
#include <btBulletCollisionCommon.h>

namespace pb {

// The contact of a ball with a box, worked out directly: the point of the box nearest the
// ball's centre (or, with the centre inside the box, the nearest face). Bullet's own
// configuration sends this pair through its general convex test, which is many times the
// work and gives the same single point.
class SphereBoxAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped);
  ~SphereBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  // Sends every ball–box pair of `dispatcher` here (both orders).
  static void Register(btCollisionDispatcher& dispatcher);

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownsManifold_ = false;
  bool swapped_ = false;  // body0 is the box
};

}  // namespace pb
