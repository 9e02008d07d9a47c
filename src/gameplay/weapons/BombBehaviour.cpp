/*
 * Runs a bomb from its fuse to its removal and holds the blast half of the explosion. Explode is
 * the one route through it: it fills a local Explosion record that the collecting, shrapnel, blast
 * and report steps pass along, so the order of the steps matters. Blast bodies are chosen before
 * shrapnel cuts or damages anything, but pushed after it. The collider ids gathered at creation
 * keep the bomb's own shape out of the target lists.
 */
#include "gameplay/weapons/BombBehaviour.h"

#include <fmt/core.h>

#include "destruction/CutRequests.h"
#include "destruction/VoxelMaterialRaycast.h"
#include "foundation/events/EventBus.h"
#include "gameplay/weapons/JointedGroup.h"
#include "gameplay/weapons/WeaponHits.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "world/VFXManager.h"
#include "world/sound/SFXManager.h"

namespace rf {

void BombBehaviour::Inject(Container& container) {
    // May stay empty; shrapnel then strikes as usual but emits no hit event.
    _eventBus = container.TryResolve<EventBus>();
}

void BombBehaviour::OnCreated() {
    // Inactive children count too, since they may be switched on later. The set is filled only
    // here, so a collider added after creation is not recognised as the bomb's own.
    for (const Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include))
        _selfColliderIds.insert(collider->Id());
}

void BombBehaviour::OnStart() {
    // Without data, or with ExplodeOnStart off, no timer starts and the bomb waits for a call to
    // Explode.
    if (!_data || !_data->ExplodeOnStart) return;
    if (_data->FuseTime <= 0.0f) {
        Explode();
    } else {
        // If something else sets the bomb off before the fuse ends, this later call finds
        // _exploded set and does nothing.
        CallAfter(_data->FuseTime, [this] { Explode(); });
    }
}

bool BombBehaviour::IsOwn(const Collider& collider) const {
    return _selfColliderIds.contains(collider.Id());
}

void BombBehaviour::Explode() {
    if (_exploded) return;
    // Set before any damage is dealt, so that damage coming back to this bomb cannot start a
    // second explosion.
    _exploded = true;
    if (!_data) return;
    // Held for the whole explosion: damage dealt below may remove this bomb's asset holder or set off another.
    const std::shared_ptr<BombDataSO> data = _data;
    Explosion explosion{.origin = Owner().Position()};
    if (!_explosionVfxKey.empty()) VFXManager::Spawn(_explosionVfxKey, explosion.origin, Quat());
    if (data->CraterRadius > 0.0f)
        CutRequests::EnqueueSphere(explosion.origin, data->CraterRadius, Vec3(0.0f), false, -1);
    // Has to precede FireShrapnel, which cuts moving voxel bodies at once: the shielding test
    // should see the walls as they stood when the bomb went off.
    if (data->BlastRadius > 0.0f) CollectBlastTargets(explosion);
    if (data->ShrapnelRadius > 0.0f) FireShrapnel(explosion);
    // Runs even when BlastRadius is 0; the list is then empty and nobody is pushed.
    ApplyBlast(explosion);
    if (!WeaponHits::IsBlank(data->explosionSfxKey)) {
        if (SFXManager* const sounds = SFXManager::World())
            sounds->Play(data->explosionSfxKey, explosion.origin, 1.0f, 1.0f);
    }
    if (data->DrawDebug) WriteReport(explosion);
    Owner().Destroy();
}

void BombBehaviour::CollectBlastTargets(Explosion& explosion) const {
    std::vector<Collider*> found =
        Physics::OverlapSphere(explosion.origin, _data->BlastRadius, LayerMask::All(), QueryTriggers::Ignore);
    // The cap applies before own colliders and repeated bodies are dropped, so fewer than MaxHits
    // bodies may remain.
    if (found.size() > MaxHits) found.resize(MaxHits);
    std::unordered_set<uint64_t> seen;
    for (const Collider* collider : found) {
        if (!collider || IsOwn(*collider)) continue;
        Rigidbody* const body = collider->AttachedBody();
        // Static colliders have no body to push. A body with several colliders is judged by the
        // first one in the list: its id is stored before the shielding test, so the others are
        // passed over.
        if (!body || !seen.insert(body->Id()).second) continue;
        const Vec3 centre = collider->WorldBounds().Center();
        // The floor keeps the ray's length above zero when the collider's centre lies on the bomb.
        const float distance = std::max(0.001f, Distance(centre, explosion.origin));
        if (!IsBlockedByImpenetrable(explosion.origin, Normalized(centre - explosion.origin), distance))
            explosion.blastBodies.emplace_back(body);
    }
}

bool BombBehaviour::IsBlockedByImpenetrable(const Vec3& from, const Vec3& dir, float dist) const {
    // Only layers in HitMask can shield, although the overlap that found the body looked at all
    // layers.
    const std::optional<RaycastHit> hit = Physics::Raycast({from, dir}, dist, _data->HitMask, QueryTriggers::Ignore);
    if (!hit) return false;
    uint8_t typeId = 0;
    VoxelMaterialType type = VoxelMaterialType::Default;
    Component* provider = nullptr;
    // Only the first surface counts: a body whose own surface cannot be passed shields itself.
    if (!VoxelMaterialRaycast::TryGetVoxelMaterialType(*hit, typeId, type, provider)) return false;
    // Reached only for a voxel surface; a miss or a surface without voxel material has already
    // counted as open.
    return !_data->IsPenetrable(type);
}

void BombBehaviour::ApplyBlast(const Explosion& explosion) const {
    // A figure's parts are each found, but the figure takes one push as a whole: eleven pushes on its limbs would
    // throw it eleven times as hard and tear it at the joints.
    std::vector<JointedGroup> pushed;
    for (const Ref<Rigidbody>& body : explosion.blastBodies) {
        // The handle is read again here because shrapnel damage may have removed the body since it
        // was collected.
        Rigidbody* const alive = body;
        // With a figure of eleven parts, the first part creates the group and the other ten are
        // found in it and skipped.
        if (!alive || std::ranges::any_of(pushed, [&](const JointedGroup& group) { return group.Contains(*alive); }))
            continue;
        pushed.emplace_back(*alive).AddExplosionImpulse(_data->BlastForce, explosion.origin, _data->BlastRadius,
                                                        _data->UpwardsModifier);
    }
}

// Must run after the other steps, whose counters it prints. Colliders are counted after the
// MaxHits cap and include the bomb's own; damage counts voxel surface entries, so one object can
// appear more than once.
void BombBehaviour::WriteReport(const Explosion& explosion) const {
    const Vec3& p = explosion.origin;
    std::string report = fmt::format("[Bomb] '{}' взрыв @ ({:.2f}, {:.2f}, {:.2f})\n", Owner().name, p.x, p.y, p.z);
    report += fmt::format("  Shrapnel: коллайдеров в радиусе={} → целей(BoxObj)={} ", explosion.collidersFound,
                          explosion.targets);
    report += fmt::format("(лучей={}, по 1 на цель)\n", explosion.targets);
    report += fmt::format("  Карвы: кандидатов={}/{} ", explosion.holes.size(), _data->MaxCarvesPerExplosion);
    report += fmt::format("→ динамика(сразу)={}, статика(в очередь)={}\n", explosion.cutAtOnce, explosion.queued);
    report += fmt::format("  Урон: целей с уроном={} | Blast: тел={} | ", explosion.damages.size(),
                          explosion.blastBodies.size());
    report += fmt::format("Кратер={} | очередь диспетчера={}", _data->CraterRadius > 0.0f ? "да" : "нет",
                          CutRequests::QueueLength());
    Log::Info("{}", report);
}

}  // namespace rf
