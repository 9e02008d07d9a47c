/*
 * Creates projectiles from templates and starts them flying. The overload taking weapon data only
 * unpacks speed and lifetime and hands over to the other one, which does the work and its checks.
 */
#include "gameplay/weapons/QProjectileService.h"

#include "gameplay/weapons/FireWeaponToolDataSO.h"
#include "gameplay/weapons/QProjectileEntity.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

QProjectileEntity* QProjectileService::Spawn(const TemplatePtr& prefab, const Vec3& position, const Vec3& direction,
                                             float speed, float lifetime, SceneObject* shooter) {
    if (!prefab) return nullptr;
    // The copy faces its flight direction from the start; Init then uses the same vector for the
    // velocity, so its length scales the speed.
    SceneObject& instance = prefab->Instantiate({.position = position, .rotation = LookRotation(direction, axis::up)});
    QProjectileEntity* const projectile = instance.Get<QProjectileEntity>();
    if (!projectile) {
        Log::Error("[QProjectileService] Template '{}' has no QProjectileEntity", prefab->Name());
        // The component can only be looked up on the finished copy, so a wrong template's copy is
        // removed again here instead of being left in the scene.
        instance.Destroy();
        return nullptr;
    }
    projectile->Init(direction, speed, lifetime, shooter);
    return projectile;
}

QProjectileEntity* QProjectileService::Spawn(const TemplatePtr& prefab, const Vec3& position, const Vec3& direction,
                                             const FireWeaponToolDataSO* data, SceneObject* shooter) {
    if (!data) return nullptr;
    return Spawn(prefab, position, direction, data->ProjectileSpeed, data->ProjectileLifetime, shooter);
}

}  // namespace rf
