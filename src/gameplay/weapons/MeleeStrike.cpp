/*
 * Carries out one melee hit once the swing code has found a collider. The struck surface's
 * material is looked at first and may end the hit; then come sound, damage, the voxel cut, the
 * push and the event, in that order. The object, body and position are read before any of this,
 * because damage and cutting can change or remove them. The first hit that gets through also marks
 * the swing as connected, which keeps the recovery phase from kicking the view again.
 */
#include <algorithm>

#include "destruction/CutRequests.h"
#include "destruction/VoxelMaterialRaycast.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/events/GameEvents.h"
#include "foundation/interaction/IDamageable.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/weapons/MeleeWeaponBehaviour.h"
#include "gameplay/weapons/WeaponHits.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

/// Plays a voxel surface's own effect and sound where nothing damageable stands on it. No fallback effect.
void PlaySurfaceImpact(VoxelMaterialType type, const Vec3& point, const Vec3& normal) {
    if (const std::string& effect = VoxelPhysicsLookup::GetImpactVfxId(type); !WeaponHits::IsBlank(effect))
        VFXManager::Spawn(effect, point, WeaponHits::AlongNormal(normal));
    // The sound does not depend on the effect: a material with a blank effect key still plays its
    // sound.
    if (SFXManager* const sounds = SFXManager::World())
        sounds->PlayRandom(VoxelPhysicsLookup::GetImpactSoundIds(type), point, 1.0f, 1.0f);
}

}  // namespace

void MeleeWeaponBehaviour::ApplyStrikeHit(Collider& col, const Vec3& point, const Vec3& normal,
                                          const RaycastHit* raycastHit) {
    // A cut may pool the struck collider and hand it to other debris: take what the hit needs first.
    const Ref<SceneObject> target = &col.Owner();
    const Ref<Rigidbody> body = col.AttachedBody();
    const Vec3 colliderPosition = col.Owner().Position();
    IDamageable* const found = WeaponHits::FindDamageable(target);
    const MeleeWeaponDataSO& data = *weaponData;

    uint8_t typeId = 0;
    VoxelMaterialType type = VoxelMaterialType::Default;
    Component* provider = nullptr;
    // Sphere overlaps pass no ray hit, so they skip both the surface effect and the material
    // filter below.
    if (raycastHit && VoxelMaterialRaycast::TryGetVoxelMaterialType(*raycastHit, typeId, type, provider)) {
        if (!found) PlaySurfaceImpact(type, point, normal);
        const auto& allowed = data.DamagableMaterials;
        // Leaving here drops damage, cut, push and event, though the surface effect above has
        // already played. The swing stays unconnected, so unless another hit gets through, its
        // kick comes at recovery.
        if (!allowed.empty() && std::ranges::find(allowed, type) == allowed.end()) return;
    }

    if (SFXManager* const sounds = SFXManager::World()) sounds->PlayRandom(data.HitSfxKeys, point, 1.0f, 1.0f);
    const float damage = data.GetRandomizedDamage(Random::Shared());
    if (found) found->OnDamaged({damage, point, normal, &Owner(), DamageType::Melee});
    // Damage may already have removed the damageable; gore still decides by what was struck.
    if (!found || *GameplaySettingsApplier::GoreEnabled) TryDestruct(target, point, ShotDirection());

    if (body && data.ImpulseForce > 0.0f) {
        const SceneObject* const camera = CameraObject();
        // Without a camera the push runs from the contact towards where the collider stood before
        // the cut.
        const Vec3 push = camera ? camera->Forward() : Normalized(colliderPosition - point);
        body->AddForce(push * data.ImpulseForce, ForceMode::Impulse);
    }
    if (_eventBus) _eventBus->Emit(GameEvents::OnMeleeHit, MeleeHitData{point, target, damage, &Owner()});
    // One swing can strike several colliders; only the first of them kicks the view.
    if (!_hitConnectedThisSwing) {
        _hitConnectedThisSwing = true;
        if (baseTool) baseTool->NotifyUsed();
    }
}

void MeleeWeaponBehaviour::TryDestruct(SceneObject* target, const Vec3& point, const Vec3& shotDir) const {
    if (!*GameplaySettingsApplier::VoxelDestructionEnabled || weaponData->DestructionRadius <= 0.0f) return;
    CutRequests::TryDestruct(target, point, weaponData->DestructionRadius, shotDir);
}

}  // namespace rf
