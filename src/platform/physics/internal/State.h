#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/Geometry.h"
#include "platform/scene/SceneObject.h"

namespace rf::physics {

struct BodyState;

/// What must be redone for a collider or a body before the next step or query.
enum Dirty : uint8_t {
    ownerDirty = 1,      ///< Which body it belongs to, if any.
    shapeDirty = 2,      ///< Its geometry: size, scale, mesh.
    poseDirty = 4,       ///< Where it is.
    filterDirty = 8,     ///< Its layer, trigger flag or ignored pairs, which live pairs must see.
    massDirty = 16,      ///< A body's centre of mass and inertia.
    settingsDirty = 32,  ///< A body's flags, mass, damping and the like.
};

/// The simulation's side of a collider.
struct alignas(64) ColliderState {
    explicit ColliderState(Collider& owner) : collider(owner), id(owner.Id()) {}

    // What a step reads of every pair of parts that meet comes first, on one cache line: the collider's own
    // memory lies elsewhere.
    Collider& collider;
    const uint64_t id;                         ///< The collider's.
    BodyState* body = nullptr;                 ///< The body that moves it; null while static.
    const PhysicMaterial* material = nullptr;  ///< The collider's; null for the default.
    std::vector<uint64_t> ignored;             ///< Ids of colliders that it may not touch.
    int layer = 0;                             ///< Its object's, at the last sync.
    bool registered = false;                   ///< Running, and known to the world.
    uint8_t dirty = 0;
    bool listed = false;  ///< In the world's list of dirty colliders.

    std::shared_ptr<const Geometry> geometry;
    std::unique_ptr<btCollisionShape> shape;  ///< Its user pointer leads back to this state.
    Pose frame;                               ///< Static: in the world. Moved by a body: relative to the body's frame.
    int child = -1;                           ///< Its index in the body's compound.

    /// Static colliders and triggers have their own object, which is in Bullet's world only while a body is near.
    /// A static one's is made when a body first comes near.
    std::unique_ptr<btCollisionObject> object;
    std::vector<BodyState*> nearBodies;
    bool inWorld = false;

    // The static grid's bookkeeping.
    Bounds gridBounds;
    bool inGrid = false;
    uint32_t gridSlot = 0;  ///< Its place in its one cell; unused for those in several.
    uint32_t stamp = 0;

    bool IsTrigger() const { return collider.IsTrigger(); }
    int Layer() const { return collider.Owner().Layer(); }
    /// Where the shape lies in the world, at the last sync.
    Pose WorldFrame() const;
    Bounds WorldBounds() const;
};

struct NearCandidate {
    ColliderState* state;
    bool near;
};

/// The simulation's side of a body.
struct alignas(64) BodyState {
    BodyState(Rigidbody& owner, btCollisionShape& empty);

    // What the solver and the contacts read of every pair in every step comes first, on one cache line, just
    // before what Bullet reads of the body.
    Rigidbody& body;
    std::unique_ptr<btCompoundShape> compound;
    float depenetration = 1e32f;  ///< The body's most speed out of an overlap.
    /// Parts 0 to `uniformParts` - 1 all have `material` (null for the default); none do when they differ.
    int uniformParts = 0;
    const PhysicMaterial* material = nullptr;
    std::vector<uint64_t> colliderIds;  ///< The solid colliders' ids, in the compound's order, for the contacts.
    bool inCompoundOrder = false;       ///< No collider came or went since the compound was built.
    /// Bullet holds the one solid collider's own shape instead of the compound; read only while `inCompoundOrder`.
    bool sole = false;
    btRigidBody rigid;
    std::vector<ColliderState*> colliders;  ///< Solid ones, in the compound's order once it is rebuilt.
    std::vector<ColliderState*> triggers;
    std::vector<ColliderState*> nearStatics;
    /// The statics within a margin of the body's reach, as the grid held them at `nearVersion`, each marked if it is
    /// among `nearStatics`: while the reach stays inside `nearBox`, the statics near it are among these.
    std::vector<NearCandidate> nearCandidates;
    Bounds nearBox = Bounds::Empty();
    uint32_t nearVersion = 0;
    bool registered = false;
    bool inWorld = false;
    uint8_t dirty = 0;
    bool listed = false;
    uint32_t generation = 0;  ///< Rises whenever the body re-enters the world, so that joints can tell.

    // Mass distribution in the object's space; computed from the colliders unless set.
    glm::dvec3 centerOfMass{0.0};
    glm::dvec3 inertia{1.0};
    glm::dquat inertiaRotation{1.0, 0.0, 0.0, 0.0};
    std::optional<glm::dvec3> customCenter;
    std::optional<glm::dvec3> customInertia;

    /// The object's pose as this body last wrote it, to tell its own writes from teleports.
    uint32_t writtenVersion = 0;
    /// What the write-back reads besides Bullet's body, so that it need not look into the component.
    SceneObject* object = nullptr;  ///< The body's own, from when it was first enlisted.
    bool continuous = false;        ///< Its detection is not discrete, as the last settings gave it.
    Pose previous, current;         ///< Object poses of the last two steps, for interpolation.
    std::optional<glm::dvec3> targetPosition;
    std::optional<glm::dquat> targetRotation;
    btVector3 velocityBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
    btVector3 pendingVelocity{0, 0, 0};  ///< Impulses given before the body reached the world.
    btVector3 pendingAngular{0, 0, 0};

    /// After the parts or one of their materials changed.
    void RefreshMaterials();

    /// From the object's pose to the simulated frame at the centre of mass, and back.
    Pose Offset() const { return {centerOfMass, inertiaRotation}; }
    Pose ObjectPose() const;
    Pose Frame() const { return Pose::From(rigid.getWorldTransform()); }
};

/// Values that are not finite would spread NaN through the simulation: refused, with a logged error.
bool Accepts(bool finite, std::string_view what, const SceneObject& owner);

/// An object's world position and rotation.
Pose PoseOf(const SceneObject& object);
/// The pose of `object` in the space of `root` above it, from the local transforms: a body's colliders get the same
/// figures wherever the body stands, which world poses rounded to floats do not give.
Pose PoseWithin(const SceneObject& object, const SceneObject& root);

/// How many manifolds ahead a walk over them asks for their memory.
inline constexpr int prefetchAhead = 4;

/// Asks for the lines of a manifold that a walk over the manifolds reads: its first point's distance, parts and
/// impulse, and its bodies and count. A prefetch never faults, so a guess about the layout costs speed at worst.
inline void Prefetch(const btPersistentManifold& manifold) {
    const char* const start = reinterpret_cast<const char*>(&manifold);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(start + 128);
    __builtin_prefetch(&manifold.m_companionIdA);
}

/// Asks for what the write-back reads of a body: Bullet's pose and flags, and the poses kept here.
inline void Prefetch(const BodyState& body) {
    // Its flags and activation state lie about 200 bytes after its pose.
    const char* const rigid = reinterpret_cast<const char*>(&body.rigid);
    __builtin_prefetch(rigid);
    __builtin_prefetch(rigid + 64);
    __builtin_prefetch(rigid + 224);
    __builtin_prefetch(&body.object);
    __builtin_prefetch(&body.current.rotation);
}

/// Asks for what the preparation of a step reads of a body: Bullet's flags, shape and velocities, and the impulses,
/// targets and statics near it kept here.
inline void PrefetchForStep(const BodyState& body) {
    const char* const rigid = reinterpret_cast<const char*>(&body.rigid);
    __builtin_prefetch(rigid + 192);
    __builtin_prefetch(rigid + 420);
    __builtin_prefetch(&body.inWorld);
    __builtin_prefetch(&body.nearBox);
    __builtin_prefetch(&body.targetPosition);
    __builtin_prefetch(&body.pendingVelocity);
}

/// Then, once the body's own lines have come, the two lines of its object that a write of its pose touches.
inline void PrefetchObject(const BodyState& body) {
    if (const auto* const object = reinterpret_cast<const char*>(body.object)) {
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
    }
}

inline ColliderState* StateOf(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}

inline Collider* ColliderOf(const btCollisionShape* shape) {
    ColliderState* const state = StateOf(shape);
    return state ? &state->collider : nullptr;
}

}  // namespace rf::physics
