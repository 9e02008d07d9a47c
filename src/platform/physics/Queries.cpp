/*
 * Answers rays, sphere sweeps and overlaps against the world's colliders. A query checks its
 * input, has the world synced, gathers candidates near its path or shape, filters them by layer
 * and trigger, and then tests each one exactly. Rays are tested by the collider's own geometry;
 * sweeps and overlaps use Bullet's tests on temporary objects, or the collider's closest point.
 * SweepSphere leaves the sync to its caller, while the other paths do it themselves.
 */
#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::ColliderState;
using physics::DVec3;
using physics::Pose;
using physics::ToBullet;
using physics::World;

namespace {

/// Far enough for any scene; an endless ray becomes this long.
constexpr float farthest = 1e6f;

struct Filter {
    LayerMask mask;
    bool triggers;

    // UseGlobal is resolved here, once, so one query treats all its candidates alike.
    Filter(LayerMask layers, QueryTriggers option)
        : mask(layers),
          triggers(option == QueryTriggers::Collide ||
                   (option == QueryTriggers::UseGlobal && World::Get().queriesHitTriggers)) {}

    bool Passes(const ColliderState& state) const {
        // Colliders without geometry stop here, which is why the tests that follow use
        // state.geometry without checking it.
        return state.geometry && mask.Contains(state.Layer()) && (triggers || !state.IsTrigger());
    }
};

/// A ray that a query can use, or nothing for one that is not finite or has no direction.
std::optional<Ray> Checked(const Ray& ray, float& maxDistance) {
    // An infinite maxDistance is let through and shortened below; NaN and negative ones are
    // refused.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || std::isnan(maxDistance) || maxDistance < 0.0f) {
        return std::nullopt;
    }
    // With a unit direction, distances along the ray are in world units: a direction of (0, 0, 5)
    // and a maxDistance of 10 reach 10 along z, not 50.
    const Vec3 direction = Normalized(ray.direction);
    if (direction == Vec3(0.0f)) return std::nullopt;
    // Written back to the caller, who must use the shortened value. The ray's end is computed from
    // it, and infinity times a zero component of the direction would be NaN.
    maxDistance = std::min(maxDistance, farthest);
    return Ray{ray.origin, direction};
}

std::optional<RaycastHit> HitOf(ColliderState& state, const Ray& ray, float maxDistance) {
    // The ray is moved into the collider's frame rather than the geometry into the world. The
    // frame only turns and shifts, so the distance found there holds in the world too.
    const Pose frame = state.WorldFrame();
    const auto hit = state.geometry->Ray(frame.Unapply(DVec3(ray.origin)),
                                         glm::conjugate(frame.rotation) * DVec3(ray.direction), maxDistance);
    if (!hit) return std::nullopt;
    // Worked out in doubles from the world ray, and narrowed to float only in the result.
    const DVec3 point = DVec3(ray.origin) + DVec3(ray.direction) * hit->distance;
    Rigidbody* body = state.body ? &state.body->body : nullptr;
    return RaycastHit{
        Vec3(point),  Vec3(glm::normalize(frame.rotation * hit->normal)), float(hit->distance), &state.collider, body,
        hit->triangle};
}

template <class Visit>
void ForEachHit(const Ray& ray, float maxDistance, const Filter& filter, const Visit& visit) {
    World& world = World::Get();
    // Without this, colliders moved earlier in the frame would be tested where they used to be.
    world.Sync();
    // The walk needs a finite end point, so the ray and distance must have been through Checked.
    world.ForEachAlong(ray.origin, ray.At(maxDistance), [&](ColliderState& state) {
        if (!filter.Passes(state)) return;
        if (auto hit = HitOf(state, ray, maxDistance)) visit(*hit);
    });
}

/// The collider's own shape and pose, in an object that Bullet's pair tests accept.
struct Stand {
    btCollisionObject object;

    explicit Stand(const ColliderState& state) {
        // The object only borrows the shape, so the collider's state must outlive the Stand.
        object.setCollisionShape(state.shape.get());
        // The shape is built around its own centre, so that offset is applied inside the
        // collider's frame, with no turn of its own.
        object.setWorldTransform((state.WorldFrame() * Pose{state.geometry->ShapeCenter(), {1, 0, 0, 0}}).ToBullet());
    }
};

bool Touches(World& world, btCollisionObject& probe, const ColliderState& state) {
    if (!state.shape) return false;
    struct Any final : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet can report points that are still apart: a distance of 0.01 is a gap, 0 a
            // touch and -0.01 an overlap. Or-ing keeps a touch once found, whatever points follow.
            found |= point.getDistance() <= 0.0f;
            return 0.0f;
        }
    } any;
    Stand stand(state);
    world.Dynamics().contactPairTest(&probe, &stand.object, any);
    return any.found;
}

/// Whether a sphere touches a concave collider: the answer of Bullet's pair test, found from the same triangles with
/// the same sphere-triangle test, but without making a contact of every triangle in reach and stopping at the first
/// that touches. A blast in a town meets house meshes of thousands of triangles.
bool SphereTouchesConcave(btSphereShape& sphere, const btTransform& sphereFrame, const ColliderState& state) {
    // The cast is unchecked: callers must first make sure that the shape exists and is concave.
    const auto& concave = static_cast<const btConcaveShape&>(*state.shape);
    const Stand stand(state);
    const btTransform& meshFrame = stand.object.getWorldTransform();

    // The box of triangles that the pair test visits: the sphere's box in the mesh's frame, widened by its margin.
    btVector3 low;
    btVector3 high;
    sphere.getAabb(meshFrame.inverse() * sphereFrame, low, high);
    const btVector3 margin(concave.getMargin(), concave.getMargin(), concave.getMargin());
    low -= margin;
    high += margin;

    struct Search final : btTriangleCallback {
        btSphereShape* sphere;
        btVector3 center;
        btVector3 low;
        btVector3 high;
        btScalar threshold;
        bool found = false;

        void processTriangle(btVector3* corners, int, int) override {
            // The callback has no way to end Bullet's walk, so after a touch the remaining
            // triangles just return at once. The box test drops triangles that the walk hands over
            // from outside the box.
            if (found || !TestTriangleAgainstAabb2(corners, low, high)) return;
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            SphereTriangleDetector detector(sphere, &triangle, threshold);
            btVector3 point;
            btVector3 normal;
            btScalar depth = 0.0f;
            btScalar time = 1.0f;
            // The pair test reports the contact at this depth; a touch is one at no distance.
            found = detector.collide(center, point, normal, depth, time, threshold) && depth <= 0.0f;
        }
    } search;
    search.sphere = &sphere;
    // The corners arrive in the mesh's frame, so the centre is taken there too. A sphere looks the
    // same however it is turned, so its position is enough.
    search.center = meshFrame.inverseTimes(sphereFrame).getOrigin();
    search.low = low;
    search.high = high;
    // The pair's contact threshold, as the dispatcher gives it to a new manifold.
    search.threshold = std::min(sphere.getContactBreakingThreshold(gContactBreakingThreshold),
                                concave.getContactBreakingThreshold(gContactBreakingThreshold));
    concave.processAllTriangles(&search, low, high);
    return search.found;
}

std::vector<Collider*> Overlap(const Bounds& reach, const Filter& filter,
                               const std::function<bool(ColliderState&)>& touches) {
    World& world = World::Get();
    world.Sync();
    std::vector<Collider*> found;
    world.ForEachNear(reach, [&](ColliderState& state) {
        // The filter runs first: it is cheap, and the touch tests rely on the geometry it has
        // checked for.
        if (filter.Passes(state) && touches(state)) found.push_back(&state.collider);
    });
    // Sorting by id makes the result repeatable, independent of the order in which the world
    // visits its colliders.
    std::ranges::sort(found, {}, &Collider::Id);
    return found;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    const std::optional<Ray> checked = Checked(ray, maxDistance);
    if (!checked) return std::nullopt;
    std::optional<RaycastHit> nearest;
    ForEachHit(*checked, maxDistance, Filter(mask, triggers), [&](const RaycastHit& hit) {
        // Of two hits at the same distance, the first one visited stays.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const std::optional<Ray> checked = Checked(ray, maxDistance);
    if (!checked) return hits;
    ForEachHit(*checked, maxDistance, Filter(mask, triggers), [&](const RaycastHit& hit) { hits.push_back(hit); });
    // Stable, so hits at equal distances keep the order in which they were visited.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                              QueryTriggers triggers) {
    // SweepSphere does not sync, so it has to happen before the call.
    World::Get().Sync();
    return physics::SweepSphere(ray, radius, maxDistance, mask, triggers, nullptr);
}

std::optional<RaycastHit> physics::SweepSphere(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                               QueryTriggers triggers, const BodyState* ignored) {
    const std::optional<Ray> checked = Checked(ray, maxDistance);
    if (!checked || !std::isfinite(radius) || radius < 0.0f) return std::nullopt;
    World& world = World::Get();
    const Filter filter(mask, triggers);
    const Vec3 end = checked->At(maxDistance);
    // The box spans both ends of the path and is padded by the radius below, to take in colliders
    // beside the centre line. On a slanted path it also holds many that the sphere never meets;
    // the sweep itself sorts those out.
    Bounds reach = Bounds::Empty();
    reach.Encapsulate(checked->origin);
    reach.Encapsulate(end);
    // A radius of 0 is accepted, and swept as a sphere of 0.0001.
    btSphereShape sphere(std::max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBullet(checked->origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(end));
    std::optional<RaycastHit> nearest;
    world.ForEachNear(reach.Padded(radius), [&](ColliderState& state) {
        // The null check on ignored matters: static colliders have a null body too, and would all
        // be skipped when nothing is to be ignored.
        if (!filter.Passes(state) || !state.shape || (ignored && state.body == ignored)) return;
        // A sphere that starts inside a solid passes out of it, as a ray does.
        if (!state.geometry->IsConcave() &&
            Distance(state.collider.ClosestPoint(checked->origin), checked->origin) < radius) {
            return;
        }
        Stand stand(state);
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&sphere, from, to, &stand.object, state.shape.get(),
                                            stand.object.getWorldTransform(), result, 0.0f);
        if (!result.hasHit()) return;
        const Vec3 normal = Normalized(physics::FromBullet(result.m_hitNormalWorld));
        // Drops surfaces that face along the motion. Moving along (1, 0, 0), a normal of (-1, 0,
        // 0) gives -1 and counts, while (1, 0, 0) gives 1 and is a back face; a merely grazed side
        // gives 0 and is dropped too.
        if (Dot(normal, checked->direction) >= 0.0f) return;
        // The fraction is of the whole path, so 0.25 of 20 is 5. This is how far the centre
        // travels, not how far away the point of contact lies.
        const float distance = result.m_closestHitFraction * maxDistance;
        if (nearest && nearest->distance <= distance) return;
        // The last field is the triangle, which a ray hit fills in; -1 says that a sweep names
        // none.
        nearest = RaycastHit{physics::FromBullet(result.m_hitPointWorld), normal, distance, &state.collider,
                             state.body ? &state.body->body : nullptr,    -1};
    });
    return nearest;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) return {};
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    // FromCenter takes the full size, so the radius is doubled.
    return Overlap(Bounds::FromCenter(center, Vec3(radius * 2.0f)), Filter(mask, triggers), [&](ColliderState& state) {
        // Convex geometry needs no Bullet test: the closest point to the centre decides, and one
        // at exactly the radius counts as touching.
        if (!state.geometry->IsConcave()) {
            return Distance(state.collider.ClosestPoint(center), center) <= radius;
        }
        // Concave geometry may still have no shape, or one that is not concave to Bullet. Those go
        // on to Touches, which answers false when the shape is missing.
        if (state.shape && state.shape->isConcave()) {
            return SphereTouchesConcave(sphere, probe.getWorldTransform(), state);
        }
        return Touches(World::Get(), probe, state);
    });
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                           LayerMask mask, QueryTriggers triggers) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(rotation)) return {};
    // Negative half extents mean the same box as positive ones, and a flat side is thickened to
    // 0.000001 so that the box keeps some volume.
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), Vec3(1e-6f))));
    box.setMargin(0.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBullet(Normalized(rotation)), ToBullet(center)));
    // Candidates are gathered with an upright box, so the turned one is enclosed: half extents of
    // (1, 1, 1) turned 45 degrees about y reach about 1.41 along x and z. The exact test then uses
    // the turned box.
    const Bounds reach = Bounds::FromCenter(Vec3(0.0f), glm::abs(halfExtents) * 2.0f)
                             .Transformed(ComposeMatrix(center, Normalized(rotation)));
    return Overlap(reach, Filter(mask, triggers),
                   [&](ColliderState& state) { return Touches(World::Get(), probe, state); });
}

}  // namespace rf
