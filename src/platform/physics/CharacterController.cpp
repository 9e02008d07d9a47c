/*
 * Moves an upright capsule through the colliders by sweeping it, stopping at the first hit and
 * sliding on with the rest of the motion. Move() works on a local position and writes the
 * transform once at the end, together with the flags and velocity that the getters report. The
 * sweeps use a capsule slightly smaller than the one that MakeGeometry() gives to the physics
 * world.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::ColliderState;
using physics::Pose;
using physics::ToBullet;
using physics::World;

namespace {

struct Sweep {
    float fraction = 1.0f;
    Vec3 normal;
};

/// The capsule's first meeting along `motion`, with solid colliders other than itself.
std::optional<Sweep> SweepCapsule(const Collider& self, const btCapsuleShape& capsule, const Vec3& start,
                                  const Vec3& motion) {
    World& world = World::Get();
    world.Sync();
    Bounds reach = Bounds::Empty();
    reach.Encapsulate(start);
    reach.Encapsulate(start + motion);
    // Half the cylinder plus the radius reaches the capsule's tips, so the box holds the whole
    // capsule at both ends of the motion.
    reach = reach.Padded(capsule.getHalfHeight() + capsule.getRadius());
    const btTransform from(btQuaternion::getIdentity(), ToBullet(start));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(start + motion));
    std::optional<Sweep> first;
    world.ForEachNear(reach, [&](ColliderState& state) {
        if (&state.collider == &self || state.IsTrigger() || !state.shape ||
            !world.LayersCollide(state.Layer(), self.Owner().Layer())) {
            return;
        }
        btCollisionObject object;
        object.setCollisionShape(state.shape.get());
        object.setWorldTransform((state.WorldFrame() * Pose{state.geometry->ShapeCenter(), {1, 0, 0, 0}}).ToBullet());
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&capsule, from, to, &object, state.shape.get(), object.getWorldTransform(),
                                            result, 0.0f);
        if (!result.hasHit()) return;
        const Vec3 normal = Normalized(physics::FromBullet(result.m_hitNormalWorld));
        // Surfaces that it already leaves do not hold it back.
        if (Dot(normal, motion) >= 0.0f) return;
        // Each collider is queried with a fresh callback, so the nearest hit has to be picked
        // here: fractions 0.7 and then 0.3 leave 0.3.
        if (!first || result.m_closestHitFraction < first->fraction) first = Sweep{result.m_closestHitFraction, normal};
    });
    return first;
}

}  // namespace

std::shared_ptr<const physics::Geometry> CharacterController::MakeGeometry(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    const double r = std::abs(radius) * std::max(size.x, size.z);
    // `height` includes the caps: height 2 and radius 0.5 at scale 1 give a half cylinder of 0.5.
    // A height below two radii gives 0, a sphere.
    const double half = std::max(0.0, std::abs(height) * size.y * 0.5 - r);
    return physics::MakeCapsule(glm::dvec3(center) * glm::dvec3(scale), r, half, 1);
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!IsFinite(motion)) {
        Log::Error("[CharacterController] Refused a move that is not finite on '{}'.", Owner().name);
        // Position and velocity stay as they were, and the caller gets the previous move's flags.
        return _flags;
    }
    const Vec3 size = glm::abs(Owner().LossyScale());
    const float r = std::abs(radius) * std::max(size.x, size.z);
    // Bullet takes the cylinder's height without the caps. The defaults at scale 1 give radius
    // 0.46 and cylinder 1.0, so the swept capsule is 0.04 smaller all round.
    const btCapsuleShape capsule(std::max(r - skinWidth * 0.5f, 0.01f),
                                 std::max(0.0f, std::abs(height) * size.y - 2.0f * r));
    const Vec3 before = Owner().Position();
    Vec3 position = before, remaining = motion;
    // The smallest upward part of a normal that counts as ground: about 0.707 for 45 degrees.
    const float ground = std::cos(slopeLimit * degToRad);
    CollisionFlags flags = CollisionFlags::None;
    // At most four sweeps, so a corner that keeps turning the motion cannot loop on; what is left
    // after the fourth is dropped.
    for (int slide = 0; slide < 4 && Length(remaining) > minMoveDistance; ++slide) {
        const Vec3 start = position + Owner().Rotation() * (center * Owner().LossyScale());
        const std::optional<Sweep> hit = SweepCapsule(*this, capsule, start, remaining);
        if (!hit) {
            position += remaining;
            break;
        }
        // Stop a hair short, then slide along what it met with what is left.
        const float length = Length(remaining);
        // The gap is 0.008 with the default skin: a move of length 1 that hits at fraction 0.5
        // travels 0.492 and has 0.508 left to slide. The lower limit of 0 keeps a hit nearer than
        // the gap from pushing the capsule backwards.
        const float travel = std::max(0.0f, hit->fraction * length - skinWidth * 0.1f);
        position += remaining / length * travel;
        flags = flags | (hit->normal.y >= ground ? CollisionFlags::Below
                         : hit->normal.y < -0.5f ? CollisionFlags::Above
                                                 : CollisionFlags::Sides);
        remaining = ProjectOnPlane(remaining * (1.0f - travel / length), hit->normal);
    }
    Owner().SetPosition(position);
    _flags = flags;
    const float frame = Time::Delta();
    // Measured from the distance really covered, not from `motion`; a frame of no length gives
    // zero instead of a division by zero.
    _velocity = frame > 0.0f ? (position - before) / frame : Vec3(0.0f);
    return flags;
}

}  // namespace rf
