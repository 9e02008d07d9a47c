/*
 * Turns trigger input into timed shots and works out where each shot starts and aims. PrimaryDown
 * and PrimaryHeld choose by fire mode; single and automatic fire share one cooldown, while a burst
 * is only started there and then fired shot by shot from Tick. Every shot goes through Fire, which
 * finds a muzzle origin clear of walls, announces the shot, launches pellets or a projectile, and
 * then plays the effects and recoil. The aiming helpers share RaycastIgnoringSelf, so the player's
 * own colliders do not block them.
 */
#include "gameplay/weapons/FirearmBehaviour.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/weapons/QProjectileService.h"
#include "gameplay/weapons/WeaponHits.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {

void FirearmBehaviour::Inject(Container& container) {
    _projectileService = container.TryResolve<QProjectileService>();
    _eventBus = container.TryResolve<EventBus>();
    // A camera that was assigned beforehand is kept.
    if (!cameraTransform) {
        if (const SceneReferences* const references = container.TryResolve<SceneReferences>())
            cameraTransform = references->ViewTransform();
    }
}

void FirearmBehaviour::OnCreated() {
    // Taken once, at creation; moving the gun under another root later does not update it.
    playerRoot = &Owner().Root();
    if (!firePoint) firePoint = Owner().FindChild("FirePoint");
    if (!baseTool) baseTool = Owner().Get<BaseTool>();
    if (!baseTool) Log::Error("[FirearmBehaviour] '{}' has no BaseTool; its shots do not recoil", Owner().name);
}

void FirearmBehaviour::PrimaryDown() {
    // TryStartBurst reads weaponData without a test of its own and relies on this one.
    if (!weaponData) return;
    switch (weaponData->FireMode) {
        case EFireMode::Single: TryFireOnce(); break;
        case EFireMode::Burst: TryStartBurst(); break;
        case EFireMode::Automatic: TryAutoFire(); break;
    }
}

// Single and burst weapons need a new press; holding repeats only automatic fire.
void FirearmBehaviour::PrimaryHeld() {
    if (weaponData && weaponData->FireMode == EFireMode::Automatic) TryAutoFire();
}

void FirearmBehaviour::TryFireOnce() {
    // FireRate is an interval, counted from the actual shot, so time lost to the frame step is not
    // made up. At 0.1 with frames of 0.016, the sixth frame (0.096) is too early and the seventh
    // (0.112) fires.
    if (!weaponData || Time::Now() < nextShotTime) return;
    Fire();
    // Also when Fire found no muzzle or camera: the cooldown is the trigger's, not the shot's.
    nextShotTime = Time::Now() + weaponData->FireRate;
}

// Fires nothing itself: the first shot is due now and leaves on the next UpdateBurst. With 3
// shots, a delay of 0.1 and a FireRate of 0.5, shots fall no earlier than 0, 0.1 and 0.2, and a
// new burst may start from 0.5. A burst that outlasts FireRate still has to finish first.
void FirearmBehaviour::TryStartBurst() {
    const float now = Time::Now();
    if (burstRunning || now < nextBurstAllowedTime) return;
    burstRunning = true;
    burstShotsLeft = weaponData->BurstCount < 2 ? 1 : weaponData->BurstCount;
    nextBurstShotTime = now;
    nextBurstAllowedTime = now + weaponData->FireRate;
}

// Fires at most one shot per call, even with a BurstDelay of 0. Releasing the trigger does not end
// a burst.
void FirearmBehaviour::UpdateBurst() {
    if (!burstRunning || !weaponData || Time::Now() < nextBurstShotTime) return;
    Fire();
    if (--burstShotsLeft <= 0) {
        burstRunning = false;
    } else {
        nextBurstShotTime = Time::Now() + weaponData->BurstDelay;
    }
}

// Callers must have checked weaponData. Without a muzzle or camera nothing happens, not even the
// event or the recoil.
void FirearmBehaviour::Fire() {
    if (!firePoint || !cameraTransform) return;
    const Vec3 origin = GetSafeMuzzleOrigin();
    if (_eventBus) _eventBus->Emit(GameEvents::OnShoot, ShootData{origin, cameraTransform->Forward(), &Owner()});
    if (weaponData->WeaponType == EFireWeaponType::Raycast) {
        FireRaycast(origin);
    } else {
        FireProjectile(origin);
    }
    // The muzzle is tested again because event listeners and damage have run since the first test.
    if (const std::string* key = WeaponHits::PickKey(_muzzleVfxKeys); key && firePoint)
        VFXManager::Spawn(*key, firePoint->Position(), firePoint->Rotation());
    if (SFXManager* const sounds = SFXManager::World())
        sounds->PlayRandom(weaponData->ShootSfxKeys, origin, 1.0f, 1.0f);
    // Once per shot, however many pellets it had.
    if (baseTool) baseTool->NotifyUsed();
}

void FirearmBehaviour::FireProjectile(const Vec3& muzzleOrigin) {
    if (!weaponData->ProjectilePrefab) return;
    Vec3 direction = Normalized(GetAimTargetPoint() - muzzleOrigin);
    // When the aim point practically coincides with the muzzle, the difference gives no usable
    // direction and the camera's is taken.
    if (LengthSquared(direction) < 0.000001f) direction = cameraTransform->Forward();
    if (_projectileService)
        _projectileService->Spawn(weaponData->ProjectilePrefab, muzzleOrigin, direction, weaponData.get(), &Owner());
}

void FirearmBehaviour::FireRaycast(const Vec3& muzzleOrigin) {
    // Found once, so that all pellets of a shot share the same aim and differ only by their
    // spread.
    const Vec3 aim = GetAimTargetPoint();
    const int pellets = std::max(1, weaponData->BulletCount);
    for (int i = 0; i < pellets; ++i) FireSinglePellet(aim, muzzleOrigin);
}

// The two angles are drawn independently, so both can be near their limit in the same pellet.
Vec3 FirearmBehaviour::ApplySpread(const Vec3& direction, float spreadDegrees) {
    Random& random = Random::Shared();
    const float a = random.Range(-spreadDegrees, spreadDegrees);
    const float b = random.Range(-spreadDegrees, spreadDegrees);
    return Euler(a, b, 0.0f) * direction;
}

std::optional<RaycastHit> FirearmBehaviour::RaycastIgnoringSelf(const Ray& ray, float maxDistance) const {
    constexpr int maxCasts = 8;
    constexpr float skin = 0.001f;
    Vec3 origin = ray.origin;
    float remaining = maxDistance;
    const SceneObject* const root = playerRoot;
    for (int cast = 0; cast < maxCasts; ++cast) {
        std::optional<RaycastHit> hit =
            Physics::Raycast({origin, ray.direction}, remaining, Physics::defaultRaycastLayers);
        if (!hit) return std::nullopt;
        SceneObject* const struck = hit->Transform();
        // Without a known root nothing can be told apart as the player's own, and the first hit is
        // returned.
        if (!struck || !root || &struck->Root() != root) return hit;
        // With 10 to go and an own collider at 0.3, the next cast starts just behind it with 9.699
        // left.
        remaining -= hit->distance + skin;
        if (remaining <= 0.0f) return std::nullopt;
        origin = hit->point + ray.direction * skin;
    }
    // Running out of casts is reported like a miss.
    return std::nullopt;
}

// Needs weaponData and cameraTransform to be set. When nothing is hit, the point lies MaxRange
// ahead, so there is always something to aim at.
Vec3 FirearmBehaviour::GetAimTargetPoint() const {
    const Vec3 camera = cameraTransform->Position();
    const Vec3 forward = Normalized(cameraTransform->Forward());
    const std::optional<RaycastHit> hit = RaycastIgnoringSelf({camera, forward}, weaponData->MaxRange);
    return hit ? hit->point : camera + forward * weaponData->MaxRange;
}

Vec3 FirearmBehaviour::GetSafeMuzzleOrigin() const {
    const Vec3 camera = cameraTransform->Position();
    const Vec3 muzzle = firePoint->Position();
    const float distance = Distance(camera, muzzle);
    // Eye and muzzle coincide, so there is no direction to probe between them.
    if (distance < 0.0001f) return muzzle;
    if (!RaycastIgnoringSelf({camera, Normalized(muzzle - camera)}, distance)) return muzzle;
    // Something stands between the eye and the muzzle: shoot from just before what the eye sees.
    const Vec3 forward = Normalized(cameraTransform->Forward());
    // If the eye sees a wall 2 ahead, the shot starts at 1.95, on the player's side of it.
    if (const std::optional<RaycastHit> hit = RaycastIgnoringSelf({camera, forward}, weaponData->MaxRange))
        return hit->point - forward * MuzzleSafetyPullback;
    // Nothing lies ahead within MaxRange, so the shot starts 0.05 in front of the eye.
    return camera + forward * MuzzleSafetyPullback;
}

}  // namespace rf
