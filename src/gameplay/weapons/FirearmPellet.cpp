/*
 * Follows one pellet through the surfaces in its path and applies what it does to each.
 * FireSinglePellet casts, steps behind the hit and casts again, while StrikeSurface handles one
 * surface and says whether the pellet goes on. Range and power are shared by the whole flight and
 * only shrink. Within a surface the order is event, push, impact effects, cut, then damage, and
 * handles taken at the start carry the struck object across the cut.
 */
#include "destruction/CutRequests.h"
#include "destruction/VoxelMaterialRaycast.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/events/GameEvents.h"
#include "foundation/interaction/IDamageable.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/weapons/FirearmBehaviour.h"
#include "gameplay/weapons/WeaponHits.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "world/BulletDecalManager.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

// Distance by which the next cast starts behind the last hit, so that it does not meet the same
// surface point again.
constexpr float penetrationStep = 0.02f;

/// What a surface's handling needs after a cut, taken before it: the cut may pool the struck collider and hand its
/// object to unrelated debris.
struct Struck {
    Ref<SceneObject> target;
    // Held as a Component because the handle needs an engine object; Damageable casts it back to
    // the interface.
    Ref<Component> damageable;
    Ref<Rigidbody> body;
};

Struck Take(const RaycastHit& hit) {
    Struck struck{hit.Transform(), nullptr, hit.body};
    if (IDamageable* const damageable = WeaponHits::FindDamageable(struck.target))
        struck.damageable = dynamic_cast<Component*>(damageable);
    return struck;
}

// Gives null both when nothing damageable was struck and when it has been removed since, so call
// it again after each step that may destroy objects.
IDamageable* Damageable(const Struck& struck) {
    return dynamic_cast<IDamageable*>(struck.damageable.Get());
}

void PlayImpactEffect(const std::string& key, const RaycastHit& hit) {
    VFXManager::Spawn(key, hit.point, WeaponHits::AlongNormal(hit.normal));
    BulletDecalManager::Spawn(hit);
}

}  // namespace

void FirearmBehaviour::FireSinglePellet(const Vec3& aimTargetPoint, const Vec3& muzzleOrigin) {
    const FireWeaponToolDataSO& data = *weaponData;
    // Pellets from the camera ignore the muzzle and the aim point; those from the muzzle head for
    // the point the camera looks at.
    Vec3 origin = data.ShootFromCamera ? cameraTransform->Position() : muzzleOrigin;
    Vec3 direction = data.ShootFromCamera ? cameraTransform->Forward() : Normalized(aimTargetPoint - muzzleOrigin);
    if (data.Spread > 0.0f) direction = ApplySpread(direction, data.Spread);
    float range = data.MaxRange;
    if (range <= 0.0f) return;
    direction = Normalized(direction);
    float power = data.PenetrationPower;
    // The limit ends the flight even where the materials cost no power.
    for (int surface = 1; surface <= MaxSurfaces; ++surface) {
        const std::optional<RaycastHit> hit = RaycastIgnoringSelf({origin, direction}, range);
        if (!hit || !StrikeSurface(*hit, direction, power)) return;
        // With a range of 100 and a surface at 30, 69.98 remains for everything behind it.
        range -= hit->distance + penetrationStep;
        if (range <= 0.0f) return;
        origin = hit->point + direction * penetrationStep;
    }
}

bool FirearmBehaviour::StrikeSurface(const RaycastHit& hit, const Vec3& direction, float& power) {
    const FireWeaponToolDataSO& data = *weaponData;
    const Struck struck = Take(hit);
    // Drawn anew for each surface, so one pellet can deal different amounts along its way.
    const float damage = data.GetRandomizedDamage(Random::Shared());
    if (_eventBus)
        _eventBus->Emit(GameEvents::OnRaycastHit,
                        RaycastHitData{hit.point, hit.normal, struck.target, damage, &Owner()});
    // Pushes before the cut, while the struck body is still the one the ray met.
    if (data.ImpulseForce > 0.0f && struck.body)
        struck.body->AddForce(direction * data.ImpulseForce, ForceMode::Impulse);

    const DamageInfo info{damage, hit.point, hit.normal, &Owner(), DamageType::Bullet};
    uint8_t typeId = 0;
    VoxelMaterialType type = VoxelMaterialType::Default;
    Component* provider = nullptr;
    // A surface without voxel material always stops the pellet. It is either damaged or marked
    // with an impact effect and a decal, not both.
    if (!VoxelMaterialRaycast::TryGetVoxelMaterialType(hit, typeId, type, provider)) {
        if (IDamageable* const damageable = Damageable(struck)) {
            damageable->OnDamaged(info);
            // OnDamaged may have destroyed its own object, so the handle is tested once more;
            // without an owner the effect is spawned unattached.
            TrySpawnBloodVfx(hit.point, hit.normal, struck.damageable ? &struck.damageable->Owner() : nullptr);
        } else {
            PlayImpactEffect("concrete_impact", hit);
        }
        return false;
    }

    if (!struck.damageable) PlayImpactEffect(WeaponHits::ImpactEffectOr(VoxelPhysicsLookup::GetImpactVfxId(type)), hit);
    if (SFXManager* const sounds = SFXManager::World())
        sounds->PlayRandom(VoxelPhysicsLookup::GetImpactSoundIds(type), hit.point, 1.0f, 1.0f);
    // An impenetrable material gets the event, push, effect and sound, but the pellet ends before
    // the cut and the damage.
    if (!data.IsPenetrable(type)) return false;

    const float strength = VoxelPhysicsLookup::GetStrength(type);
    // Damageable objects are cut only while gore is enabled, other objects regardless of it; both
    // need voxel destruction enabled. Damage below does not depend on either setting.
    if ((!struck.damageable || *GameplaySettingsApplier::GoreEnabled) &&
        *GameplaySettingsApplier::VoxelDestructionEnabled)
        CutRequests::TryDestruct(hit.Transform(), hit.point, data.DestructionRadius, direction);
    // Read through the handles taken before the cut: a damageable that the cut removed is skipped.
    if (IDamageable* const damageable = Damageable(struck)) {
        damageable->OnDamaged(info);
        TrySpawnBloodVfx(hit.point, hit.normal, struck.damageable ? &struck.damageable->Owner() : nullptr);
    }
    // Comes after the cut and the damage, so the surface that stops the pellet still takes both.
    // With power 5 and strength 2 each, two surfaces are passed, leaving 1, and the third ends the
    // flight.
    if (power < strength) return false;
    power -= strength;
    return true;
}

void FirearmBehaviour::TrySpawnBloodVfx(const Vec3& point, const Vec3& normal, SceneObject* parent) const {
    if (!*GameplaySettingsApplier::GoreEnabled || _bloodVfxKeys.empty()) return;
    // A draw above the chance shows nothing, so a larger _bloodVfxChance means more blood.
    if (Random::Shared().Value() > _bloodVfxChance) return;
    // The empty list was turned away above, which is why the picked key is used without a test.
    const std::string& key = *WeaponHits::PickKey(_bloodVfxKeys);
    // A normal of almost no length cannot orient the effect, so it keeps the default rotation.
    const Quat rotation = LengthSquared(normal) > 0.001f ? WeaponHits::AlongNormal(normal) : Quat();
    if (parent) {
        VFXManager::SpawnAttached(key, parent, point, rotation);
    } else {
        VFXManager::Spawn(key, point, rotation);
    }
}

}  // namespace rf
