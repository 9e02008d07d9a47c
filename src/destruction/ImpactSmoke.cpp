#include "destruction/DestructibleObject.h"
#include "world/VFXManager.h"

// The one call from the destructibles up to the effect pools.
namespace rf {

void SpawnImpactSmoke(const Vec3& position, const Quat& rotation, float scale) {
    VFXManager::Spawn("smoke_collision", position, rotation, scale);
}

}  // namespace rf
