#pragma once

namespace pb {

// Whether a query reports triggers: UseGlobal follows PhysicsWorld::queriesHitTriggers (true
// unless a scene changes it).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace pb
