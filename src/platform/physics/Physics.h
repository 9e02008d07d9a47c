#pragma once

#include <optional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/math/Rotation.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

namespace rf {

class Collider;
class Mesh;
class Rigidbody;

/// Whether a query sees triggers.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

/// The simulation and the queries of the scene. Every query first takes in what changed earlier in the frame.
/// Rays and sphere casts skip back faces and any collider that they start in.
class Physics {
public:
    static inline constexpr LayerMask defaultRaycastLayers = LayerMask::All();

    /// Refuses, with a logged error, a gravity that is not finite.
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);

    /// What UseGlobal means for triggers; true at first.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Queries

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = infinity,
                                             LayerMask mask = defaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Every collider that the ray meets, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = infinity,
                                              LayerMask mask = defaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Sweeps a sphere of `radius` that starts centred on the ray's origin.
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = infinity,
                                                LayerMask mask = defaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Colliders that touch or lie inside the shape, in no particular order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = {},
                                             LayerMask mask = LayerMask::All(),
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// `body` and every moving body that enabled joints hold to it, directly or through others: a figure's parts, or
    /// props welded together. Joints to the world or to kinematic bodies join nothing.
    static std::vector<Rigidbody*> JointedBodies(Rigidbody& body);

    // Filters

    /// Whether two layers collide; all do at first. Reaches pairs that touch already.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Keeps two colliders from touching while both live.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Steps

    /// Takes in the changes to transforms and colliders at once, instead of at the next step or query.
    static void SyncTransforms();

    /// Cooks a mesh for colliders, as a convex hull or a triangle tree, and keeps the result on the mesh until it
    /// changes. Any thread may call it for a mesh that no other thread is changing. Empty, flat and non-finite
    /// meshes give nothing to collide with, with a warning.
    static void BakeMesh(const Mesh& mesh, bool convex);

    /// Which of a mesh's vertices coincide, as whoever made the mesh knows: each vertex's point, the points numbered
    /// in the order in which they first appear among the vertices, and each point's first vertex. The vertices of
    /// one point lie at exactly the same place, and two points differ by about `spacing` or more along some axis, as
    /// the corners of a grid do.
    struct MeshPoints {
        std::vector<uint32_t> pointOf;
        std::vector<uint32_t> firstOf;
        float spacing = 0;
    };

    /// Cooks as the form above does, to the same result, without searching for the vertices that coincide: a grid
    /// mesher's meshes are cooked this way. Points that do not fit the mesh are searched for as usual.
    static void BakeMesh(const Mesh& mesh, bool convex, const MeshPoints& points);

    /// For the frame loop: one physics step of `seconds`, from the callbacks' changes to the contacts.
    static void Simulate(float seconds);

    /// For the frame loop: poses interpolated bodies between the last two steps.
    static void Interpolate(float fraction);
};

}  // namespace rf
