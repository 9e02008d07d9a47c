/*
 * Fires the shrapnel half of an explosion. Colliders near the bomb are grouped into targets, each
 * target draws one ray, and each ray walks through surfaces until its range or power runs out or
 * something stops it. Holes and voxel surface damage are only recorded in the Explosion during the
 * walk. Once the last ray is done, DispatchHoles cuts or queues the holes and ApplyPendingDamage
 * deals the damage, in that order.
 */
#include <algorithm>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "destruction/CutRequests.h"
#include "destruction/VoxelMaterialRaycast.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/events/GameEvents.h"
#include "gameplay/weapons/BombBehaviour.h"
#include "gameplay/weapons/JointedGroup.h"
#include "gameplay/weapons/WeaponHits.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// What groups a collider into a target: its voxel object, else its body, else itself.
const Object* TargetKey(const Collider& collider) {
    // The voxel object is asked for before the body, so two voxel objects riding on one body are
    // two targets with a ray each.
    if (BoxObj* box = nullptr; KerfCaller::IsBoxObj(&collider.Owner(), box) && box) return box;
    if (const Rigidbody* const body = collider.AttachedBody()) return body;
    return &collider;
}

// Blends from the centre towards a random point of the box. With spread 0.5, a centre at x = 0 and
// a drawn x of 1, the aim is at x = 0.5; spread 1 can reach the whole box, and values above 1 act
// as 1.
Vec3 AimPoint(const Bounds& bounds, float spread) {
    Vec3 aim = bounds.Center();
    if (spread <= 0.0f) return aim;
    Random& random = Random::Shared();
    const float x = random.Range(bounds.min.x, bounds.max.x);
    const float y = random.Range(bounds.min.y, bounds.max.y);
    const float z = random.Range(bounds.min.z, bounds.max.z);
    return glm::mix(aim, Vec3(x, y, z), std::clamp(spread, 0.0f, 1.0f));
}

}  // namespace

void BombBehaviour::FireShrapnel(Explosion& explosion) {
    const std::vector<Target> targets = GatherTargets(explosion);
    explosion.targets = static_cast<int>(targets.size());
    for (const Target& target : targets) {
        const Vec3 toAim = AimPoint(target.bounds, _data->ShrapnelAimSpread) - explosion.origin;
        // Dividing by at least 0.001 avoids a division by zero when the aim point lies on the
        // bomb.
        FireShrapnelRay(explosion, explosion.origin, toAim / std::max(Length(toAim), 0.001f));
    }
    // Waits for the last ray: a moving object cut between two rays would change what the later
    // ones strike.
    DispatchHoles(explosion);
    ApplyPendingDamage(explosion);
}

std::vector<BombBehaviour::Target> BombBehaviour::GatherTargets(Explosion& explosion) const {
    std::vector<Collider*> found =
        Physics::OverlapSphere(explosion.origin, _data->ShrapnelRadius, _data->HitMask, QueryTriggers::Ignore);
    if (found.size() > MaxHits) found.resize(MaxHits);
    // Taken after the cap and before the bomb's own colliders are dropped; it serves the report.
    explosion.collidersFound = static_cast<int>(found.size());
    std::vector<Target> targets;
    for (const Collider* collider : found) {
        if (!collider || IsOwn(*collider)) continue;
        const Object* const key = TargetKey(*collider);
        const auto existing = std::ranges::find(targets, key, &Target::key);
        if (existing == targets.end()) {
            targets.push_back({key, collider->WorldBounds()});
        } else {
            // Growing the box makes the aim refer to the whole object rather than to the collider
            // that was found first.
            existing->bounds.Encapsulate(collider->WorldBounds());
        }
    }
    return targets;
}

// The ray is not tied to the target it was aimed at: whatever lies first along its path takes the
// hit. Damage is drawn once per ray and is not reduced by the surfaces passed; only power and
// range are used up.
void BombBehaviour::FireShrapnelRay(Explosion& explosion, const Vec3& start, const Vec3& dir) {
    BombDataSO& data = *_data;
    float remaining = data.ShrapnelRadius;
    float power = data.PenetrationPower;
    const float damage = data.GetRandomizedShrapnelDamage(Random::Shared());
    Vec3 origin = start;
    // Each pass takes at least SkinOffset off the range, so the loop ends even if surfaces lie
    // directly on one another.
    while (remaining > SkinOffset) {
        const std::optional<RaycastHit> hit =
            Physics::Raycast({origin, dir}, remaining, data.HitMask, QueryTriggers::Ignore);
        if (!hit) return;
        // The bomb's own colliders are stepped over and cost range but no power.
        if (!hit->collider || !IsOwn(*hit->collider)) {
            SceneObject* const struck = hit->Transform();
            IDamageable* const damageable = WeaponHits::FindDamageable(struck);
            if (_eventBus)
                _eventBus->Emit(GameEvents::OnRaycastHit,
                                RaycastHitData{hit->point, hit->normal, struck, damage, &Owner()});
            const DamageInfo info{damage, hit->point, hit->normal, &Owner(), DamageType::Explosion};
            uint8_t typeId = 0;
            VoxelMaterialType type = VoxelMaterialType::Default;
            Component* provider = nullptr;
            // A surface without voxel material ends the ray. Its damage is dealt at once, since
            // there is no hole to wait for.
            if (!VoxelMaterialRaycast::TryGetVoxelMaterialType(*hit, typeId, type, provider)) {
                if (damageable) damageable->OnDamaged(info);
                if (Rigidbody* const body = hit->body) PushOnce(explosion, *body, dir * data.BlastForce * 0.3f);
                return;
            }
            if (!data.IsPenetrable(type)) return;
            const float strength = VoxelPhysicsLookup::GetStrength(type);
            // The share of power left before this surface is paid for. With PenetrationPower 10,
            // power 5 and hole radii from 0.1 to 0.3, the fraction is 0.5 and the radius 0.2. A
            // PenetrationPower of 0 gives the largest hole and avoids dividing by zero.
            const float fraction =
                data.PenetrationPower > 0.0f ? std::clamp(power / data.PenetrationPower, 0.0f, 1.0f) : 1.0f;
            float radius = data.MinHoleRadius + fraction * (data.MaxHoleRadius - data.MinHoleRadius);
            // A jitter of 0.2 scales the radius by 0.8 to 1.2, so it may leave the range from
            // MinHoleRadius to MaxHoleRadius.
            if (data.HoleRadiusJitter > 0.0f)
                radius *= 1.0f + Random::Shared().Range(-data.HoleRadiusJitter, data.HoleRadiusJitter);
            if (BoxObj* const box = CutRequests::DestructibleVoxelObject(struck))
                QueueCarve(explosion, hit->point + dir * data.SurfaceOffset, radius, *box);
            if (damageable) explosion.damages.push_back({dynamic_cast<Component*>(damageable), info});
            // Checked after the hole and damage are recorded, so the surface that stops the ray
            // still gets both. Power equal to the strength passes, with 0 left.
            if (power < strength) return;
            power -= strength;
        }
        remaining -= hit->distance + SkinOffset;
        // Starts just behind the struck point so that the next cast does not find the same surface
        // again.
        origin = hit->point + dir * SkinOffset;
    }
}

void BombBehaviour::PushOnce(Explosion& explosion, Rigidbody& body, const Vec3& impulse) {
    // Each of a figure's parts draws a ray of its own; the figure takes the first one's push, as a whole.
    if (std::ranges::find(explosion.shrapnelPushed, &body) != explosion.shrapnelPushed.end()) return;
    const JointedGroup group(body);
    group.AddImpulse(impulse);
    // The whole group is recorded, not just the struck body, so a later ray that meets another
    // limb finds it here.
    explosion.shrapnelPushed.insert(explosion.shrapnelPushed.end(), group.Bodies().begin(), group.Bodies().end());
}

void BombBehaviour::QueueCarve(Explosion& explosion, const Vec3& centre, float radius, BoxObj& anchor) const {
    const BombDataSO& data = *_data;
    // Drops a hole that lies wholly inside the crater. With a crater of 3 and a hole of 0.5,
    // centres closer than 2.5 are skipped.
    if (data.CraterRadius > 0.0f && data.CraterRadius > radius &&
        Distance(centre, explosion.origin) < data.CraterRadius - radius)
        return;
    for (Hole& hole : explosion.holes) {
        // With radii 0.2 and 0.3 and a merge distance of 0.25, holes closer than 0.3 become one.
        // The larger one gives centre, radius and anchor; a smaller or equal newcomer is absorbed.
        const float merge = std::max({hole.radius, radius, data.CarveMergeDistance});
        if (Distance(hole.centre, centre) >= merge) continue;
        if (radius > hole.radius) hole = {centre, radius, &anchor};
        return;
    }
    // Both limits come after merging, so a newcomer can still replace a smaller hole when the list
    // is full.
    if (static_cast<int>(explosion.holes.size()) >= data.MaxCarvesPerExplosion) return;
    const auto onAnchor = std::ranges::count_if(explosion.holes, [&](const Hole& h) { return h.anchor == &anchor; });
    if (onAnchor >= MaxCarvesPerObject) return;
    explosion.holes.push_back({centre, radius, &anchor});
}

void BombBehaviour::DispatchHoles(Explosion& explosion) {
    constexpr int noLimit = CutRequests::noTargetLimit;
    for (const Hole& hole : explosion.holes) {
        BoxObj* const anchor = hole.anchor;
        // A hole on a body is cut now, because its world centre is right only while the body stays
        // where the ray met it.
        if (anchor && anchor->Owner().GetInParent<Rigidbody>(Inactive::Include)) {
            CutRequests::ExplodeSphere(hole.centre, hole.radius, Vec3(0.0f), true, noLimit);
            ++explosion.cutAtOnce;
        } else if (anchor) {
            // The queued cut is kept in the anchor's own space, so it is tied to the object rather
            // than to a world position.
            const Vec3 local = anchor->Owner().InverseTransformPoint(hole.centre);
            CutRequests::EnqueueSphereAnchored(*anchor, local, hole.radius, Vec3(0.0f), true, noLimit);
            ++explosion.queued;
        } else {
            // The anchor is gone, so only the world position is left to cut at.
            CutRequests::EnqueueSphere(hole.centre, hole.radius, Vec3(0.0f), true, noLimit);
            ++explosion.queued;
        }
    }
}

void BombBehaviour::ApplyPendingDamage(const Explosion& explosion) {
    for (const PendingDamage& pending : explosion.damages) {
        // Entries whose component no longer exists give null and are skipped.
        if (auto* const target = dynamic_cast<IDamageable*>(pending.Target.Get())) target->OnDamaged(pending.Info);
    }
}

}  // namespace rf
