#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/internal/Contacts.h"
#include "platform/physics/internal/State.h"
#include "platform/physics/internal/StaticGrid.h"

namespace rf {
class Joint;
class WheelCollider;
}  // namespace rf

namespace rf::physics {

class Solver;

/// A sphere cast that may leave one body's colliders out; the world is not synchronised first.
std::optional<RaycastHit> SweepSphere(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                      QueryTriggers triggers, const BodyState* ignored);

/// Bullet's world and ours beside it: the static grid, the dirty lists, the filters and the contacts.
/// Made on first use, and gone with the statics; components leave it in their disable callbacks.
class World {
public:
    World();
    World(const World&) = delete;
    ~World();

    static World& Get();
    /// Null once the world is gone, for destructors that come later.
    static World* IfAlive();

    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    const ContactTracker& Tracker() const { return _contacts; }

    void Enlist(ColliderState& collider);
    void Dismiss(ColliderState& collider);
    void Enlist(BodyState& body);
    void Dismiss(BodyState& body);
    void MarkDirty(ColliderState& collider, uint8_t what);
    void MarkDirty(BodyState& body, uint8_t what);

    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// The enabled joints.
    const std::vector<Joint*>& Joints() const { return _joints; }
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);

    /// Brings Bullet's world in line with the scene.
    void Sync();

    /// A teleport: the body takes the pose at once and keeps its velocity.
    void PlaceBody(BodyState& body, const Pose& object);

    /// Moves the body's object to the simulated pose, as the steps do.
    void ShowPose(BodyState& body);
    void Step(float seconds);
    void Interpolate(float fraction);

    /// True while the world itself writes poses, which are no teleports.
    bool IsWritingBack() const { return _writingBack; }

    // Filters

    bool LayersCollide(int a, int b) const { return (_layerMasks[static_cast<size_t>(a & 31)] >> (b & 31) & 1u) != 0; }
    void SetLayersCollide(int a, int b, bool collide);
    bool MayTouch(const Collider& a, const Collider& b) const;
    /// The same once the world is in line with the scene, as in a step or a query: nothing to sync on the way.
    bool MayTouch(const ColliderState& a, const ColliderState& b) const;
    void Ignore(ColliderState& a, ColliderState& b, bool ignore);

    // Candidates for queries: static colliders from the grid, moved ones from Bullet's broadphase.

    void ForEachNear(const Bounds& box, const std::function<void(ColliderState&)>& visit);
    void ForEachAlong(const Vec3& from, const Vec3& to, const std::function<void(ColliderState&)>& visit);

    void SetGravity(const btVector3& value);

    btVector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

private:
    void SyncCollider(ColliderState& collider);
    void SyncBody(BodyState& body);
    void Attach(ColliderState& collider, BodyState* body);
    void Detach(ColliderState& collider);
    /// The collider's own object in Bullet's world, for a static collider or a body's trigger.
    void MakeObject(ColliderState& collider);
    void PlaceStatic(ColliderState& collider);
    void RebuildCompound(BodyState& body, bool teleported);
    void ComputeMass(BodyState& body);
    void ApplySettings(BodyState& body);
    void AddBody(BodyState& body);
    void RemoveBody(BodyState& body);
    void RefreshNearStatics(BodyState& body);
    void Approach(ColliderState& collider, BodyState& body);
    void Leave(ColliderState& collider, BodyState& body);
    void MoveTriggers(BodyState& body);
    void PrepareStep(float seconds);
    void WriteBack();
    void StopAtWalls(BodyState& body, const Pose& before);
    void Refilter(btCollisionObject& object);
    /// Asks Bullet to filter the parts of compounds only while some pair of them may not meet.
    void FilterParts();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<Solver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    btEmptyShape _empty;

    StaticGrid _grid;
    std::vector<ColliderState*> _dirtyColliders;
    std::vector<BodyState*> _dirtyBodies;
    std::vector<BodyState*> _bodies;
    std::vector<BodyState*> _writing;        ///< The bodies as the last write-back found them.
    std::vector<ColliderState*> _nearFound;  ///< Scratch of the statics near one body.
    std::vector<Joint*> _joints;
    std::vector<WheelCollider*> _wheels;
    std::array<uint32_t, 32> _layerMasks;
    ContactTracker _contacts;
    bool _writingBack = false;
    bool _ignoring = false;  ///< Some pair of colliders was ignored, here or since undone.
};

}  // namespace rf::physics
