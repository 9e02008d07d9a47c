#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/tools/IPlayerTool.h"
#include "gameplay/weapons/FireWeaponToolDataSO.h"
#include "platform/math/Geometry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace rf {

class BaseTool;
class EventBus;
class QProjectileService;

/// A gun in a tool slot: the trigger becomes shots by its fire mode, each shot pellets or one projectile. A pellet
/// is a chain of rays through at most twelve surfaces, pushing, damaging, sounding, marking and cutting what it
/// strikes, and going on only through materials that its data lets it penetrate while it has the power.
class FirearmBehaviour : public Component, public IPlayerTool {
public:
    static constexpr float MuzzleSafetyPullback = 0.05f;
    static constexpr int MaxSurfaces = 12;

    std::shared_ptr<const FireWeaponToolDataSO> weaponData;
    Ref<SceneObject> firePoint;  ///< When empty at creation, the child "FirePoint".
    Ref<BaseTool> baseTool;      ///< The recoil companion on the same object.
    std::vector<std::string> _muzzleVfxKeys;
    float _bloodVfxChance = 0.3f;
    std::vector<std::string> _bloodVfxKeys{"blood_gush_splash_s", "blood_gush_splash_m"};
    Ref<SceneObject> cameraTransform;  ///< When empty at creation, the scene's view.
    Ref<SceneObject> playerRoot;       ///< The root above the gun; rays pass through it.

    void PrimaryDown() override;
    void PrimaryHeld() override;
    void PrimaryUp() override {}
    void SecondaryDown() override {}
    void SecondaryHeld() override {}
    void SecondaryUp() override {}
    void Tick() override { UpdateBurst(); }

    /// Turns a direction by two angles drawn in ±spread about world Z and X.
    static Vec3 ApplySpread(const Vec3& direction, float spreadDegrees);

    /// Up to eight casts, passing through the player's own colliders.
    std::optional<RaycastHit> RaycastIgnoringSelf(const Ray& ray, float maxDistance) const;
    Vec3 GetAimTargetPoint() const;
    Vec3 GetSafeMuzzleOrigin() const;

    void Inject(Container& container) override;
    void OnCreated() override;

private:
    void TryFireOnce();
    void TryAutoFire() { TryFireOnce(); }
    void TryStartBurst();
    void UpdateBurst();
    void Fire();
    void FireProjectile(const Vec3& muzzleOrigin);
    void FireRaycast(const Vec3& muzzleOrigin);
    void FireSinglePellet(const Vec3& aimTargetPoint, const Vec3& muzzleOrigin);
    /// One struck surface; false when the pellet ends there. `power` is spent on what it passes.
    bool StrikeSurface(const RaycastHit& hit, const Vec3& direction, float& power);
    void TrySpawnBloodVfx(const Vec3& point, const Vec3& normal, SceneObject* parent) const;

    Ref<QProjectileService> _projectileService;
    Ref<EventBus> _eventBus;
    float nextShotTime = 0.0f;
    bool burstRunning = false;
    int burstShotsLeft = 0;
    float nextBurstShotTime = 0.0f;
    float nextBurstAllowedTime = 0.0f;
};

}  // namespace rf
