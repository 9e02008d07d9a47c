#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Template.h"

namespace rf {

class Container;
class FireWeaponToolDataSO;
class QProjectileEntity;

/// Launches projectiles from their templates, injected from the scene's container. One per scene.
class QProjectileService : public Object {
public:
    /// Null when the template is missing or carries no projectile.
    QProjectileEntity* Spawn(const TemplatePtr& prefab, const Vec3& position, const Vec3& direction, float speed,
                             float lifetime, SceneObject* shooter);
    /// With the data's speed and lifetime; null without data.
    QProjectileEntity* Spawn(const TemplatePtr& prefab, const Vec3& position, const Vec3& direction,
                             const FireWeaponToolDataSO* data, SceneObject* shooter);
};

}  // namespace rf
